#include "message_filter.h"

#include <windows.h>

#include "dialog.h"
#include "exceptions.h"
#include "framework_ids.h"

namespace {

HHOOK g_hook = nullptr;

bool IsKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    CDialog* dialog = code == MSGF_DIALOGBOX && msg != nullptr ? CDialog::FromWindowInside(msg->hwnd) : nullptr;
    if (dialog != nullptr) {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) &&
            !IsKeyDown(VK_MENU)) {
            dialog->SendMessage(WM_COMMAND, ID_HELP, 0);
            return TRUE;  // consumed: no WM_HELP follows
        }
        // No exception may unwind through the system's message loop.
        try {
            if (dialog->PreTranslateMessage(msg)) return TRUE;
        } catch (...) {
            AfxReportCurrentException();
            return TRUE;
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

void InstallMessageFilterHook() {
    if (g_hook == nullptr) g_hook = SetWindowsHookExW(WH_MSGFILTER, &MessageFilter, nullptr, GetCurrentThreadId());
}

void RemoveMessageFilterHook() {
    if (g_hook != nullptr) UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
}
