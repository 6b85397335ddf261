// The desktop's clipboard as the tests fill and read it: the program under
// test shares it with the test.
#pragma once

#include <optional>
#include <string>

// Replaces the clipboard's content with `text` (CF_UNICODETEXT); returns
// whether it is there.
bool PutTextOnClipboard(const std::wstring& text);

// The clipboard's text, or nothing when it holds none or cannot be opened.
std::optional<std::wstring> ClipboardText();
