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

bool PutBytesOnClipboard(UINT format, const void* bytes, std::size_t size) {
    if (!OpenClipboardSoon()) return false;
    bool placed = EmptyClipboard() != FALSE;
    if (placed && size != 0) {
        placed = false;
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size)) {
            std::memcpy(GlobalLock(memory), bytes, size);
            GlobalUnlock(memory);
            placed = SetClipboardData(format, memory) != nullptr;
            if (!placed) GlobalFree(memory);
        }
    }
    CloseClipboard();
    return placed;
}

bool PutTextOnClipboard(const std::wstring& text) {
    return PutBytesOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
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

ClipboardHold::ClipboardHold() : held_(OpenClipboardSoon()) {}

ClipboardHold::~ClipboardHold() {
    if (held_) CloseClipboard();
}
