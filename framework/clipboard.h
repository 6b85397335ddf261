// CClipboard: the system clipboard's text, open for as long as the object
// lives.
//
//   CClipboard clipboard(m_hWnd);
//   if (!clipboard.IsOpen()) return;      // another program holds it
//   std::optional<CString> text = clipboard.GetText();
//
// The clipboard is one for the whole desktop and another program may hold
// it open for a moment; opening tries a few times, briefly, and a clipboard
// that stays closed is reported to the caller, never waited for.
#pragma once

#include <optional>

#include <windows.h>

#include "cstring.h"

class CClipboard {
public:
    // Opens the clipboard for `owner`, the window that will own what is put
    // on it.
    explicit CClipboard(HWND owner);
    // Closes the clipboard if it was opened.
    ~CClipboard();
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    // Whether the clipboard is open for this object.
    bool IsOpen() const { return m_open; }

    // The clipboard's text (CF_UNICODETEXT, which the system also makes of
    // other text formats), or nothing when it holds none or is not open.
    std::optional<CString> GetText() const;

    // Replaces what the clipboard holds with `text` as CF_UNICODETEXT;
    // returns whether it is there.
    bool SetText(const CString& text);

private:
    bool m_open = false;
};
