// Asks the probe DLL inside the program for facts that only its own
// process can read (see probe/probe_protocol.h).
//
//   ProbeClient probe(app.ThreadId());
//   std::wstring menu = probe.Ask(app.MainWindow(), kProbeSystemMenu);
#pragma once

#include <windows.h>

#include <string>

#include "probe_protocol.h"

class ProbeClient {
public:
    // Hooks the GUI thread `threadId` of the program with the probe DLL,
    // which lies beside the test executable.
    explicit ProbeClient(DWORD threadId);
    ~ProbeClient();
    ProbeClient(const ProbeClient&) = delete;
    ProbeClient& operator=(const ProbeClient&) = delete;

    // Posts `request` to `window` and returns the probe's answer, or an
    // empty text if none came within `timeoutMs`.
    std::wstring Ask(HWND window, ProbeRequest request, LPARAM argument = 0, DWORD timeoutMs = 5000);

    // MapDialogRect on `window` of a rectangle in dialog units.
    RECT MapDialogRect(HWND window, RECT dialogUnits);

private:
    static LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HMODULE probe_ = nullptr;
    HHOOK hook_ = nullptr;
    HWND receiver_ = nullptr;
    std::wstring answer_;
    bool answered_ = false;
};
