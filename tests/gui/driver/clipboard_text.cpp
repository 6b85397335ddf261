#include "clipboard_text.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

#include "app_session.h"

namespace {

// The program may hold the clipboard for a moment.
bool OpenClipboardSoon() {
    return WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 2000);
}

}  // namespace

bool PutTextOnClipboard(const std::wstring& text) {
    if (!OpenClipboardSoon()) return false;
    bool placed = false;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!placed) GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}

std::optional<std::wstring> ClipboardText() {
    if (!OpenClipboardSoon()) return std::nullopt;
    std::optional<std::wstring> text;
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* data = static_cast<const wchar_t*>(GlobalLock(memory))) {
            text = std::wstring(data, wcsnlen(data, GlobalSize(memory) / sizeof(wchar_t)));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}
