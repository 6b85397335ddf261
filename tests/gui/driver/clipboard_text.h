// The desktop's clipboard as the tests fill and read it: the program under
// test shares it with the test.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

// Replaces the clipboard's content with `text` (CF_UNICODETEXT); returns
// whether it is there.
bool PutTextOnClipboard(const std::wstring& text);

// Replaces the clipboard's content with `size` bytes of `format`, exactly
// as given (no terminator is added); with `size` 0 the clipboard is left
// empty. Returns whether it is there.
bool PutBytesOnClipboard(UINT format, const void* bytes, std::size_t size);

// The clipboard's text, or nothing when it holds none or cannot be opened.
std::optional<std::wstring> ClipboardText();

// Holds the clipboard open for as long as it lives, as a slow program does.
class ClipboardHold {
public:
    ClipboardHold();
    ~ClipboardHold();
    ClipboardHold(const ClipboardHold&) = delete;
    ClipboardHold& operator=(const ClipboardHold&) = delete;

    // Whether the clipboard is held.
    bool Held() const { return held_; }

private:
    bool held_;
};
