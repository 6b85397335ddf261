#include "windows/console_text.h"

#include <windows.h>

#include <cstdio>

#include "system/platform_files.h"

namespace {

// Ctrl-Z typed at the start of a line ends the console's input, as it ends
// a file typed into `copy con`.
constexpr wchar_t kEndOfInput = L'\x1A';

HANDLE ConsoleHandleOf(DWORD standardHandle) {
    const HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

std::optional<std::wstring> ReadLineFromConsole(HANDLE console) {
    std::wstring line;
    wchar_t unit = 0;
    DWORD read = 0;
    while (ReadConsoleW(console, &unit, 1, &read, nullptr) && read == 1 && unit != L'\n') line += unit;
    if (read == 0 && line.empty()) return std::nullopt;
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (!line.empty() && line.front() == kEndOfInput) return std::nullopt;
    return line;
}

std::optional<std::wstring> ReadLineOfBytes() {
    std::string line;
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
    if (c == EOF && line.empty()) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Widen(line);
}

}  // namespace

void WriteConsoleText(std::string_view text) {
    if (const HANDLE console = ConsoleHandleOf(STD_OUTPUT_HANDLE)) {
        const std::wstring wide = Widen(std::string(text));
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::optional<std::wstring> ReadConsoleLine() {
    if (const HANDLE console = ConsoleHandleOf(STD_INPUT_HANDLE)) return ReadLineFromConsole(console);
    return ReadLineOfBytes();
}
