// What the GUI tests ask the probe inside Parvolent.exe, and how.
//
// Some facts can only be read inside the process that owns a window: under
// Wine, GetSystemMenu and MapDialogRect fail from another process. The test
// hooks the program's GUI thread with the probe DLL (WH_GETMESSAGE); the
// hook answers requests posted to a window as the message registered under
// the name PROBE_REQUEST_MESSAGE, with the request in wParam and its
// argument in lParam, by sending WM_COPYDATA with a UTF-16 text to the
// test's message-only window of class PROBE_RECEIVER_CLASS.
#pragma once

#define PROBE_REQUEST_MESSAGE L"ParvolentProbeRequest"
#define PROBE_RECEIVER_CLASS L"ParvolentProbeReceiver"

enum ProbeRequest {
    // The window's system menu: one line per item, "id<TAB>flags<TAB>text",
    // flags being MFT_/MFS_ type and state bits of GetMenuItemInfo.
    kProbeSystemMenu = 1,
    // MapDialogRect on the window of a rectangle given in dialog units,
    // lParam packing left, top, right, bottom as four 16-bit fields (left in
    // the low bits): the answer is "left top right bottom" in pixels.
    kProbeMapDialogRect = 2,
    // The process's USER and GDI object counts and its private bytes:
    // "user gdi bytes".
    kProbeResourceCounts = 3,
    // How many times the program has called MessageBeep since the first of
    // these requests, which starts the count: "count".
    kProbeBeepCount = 4,
};
