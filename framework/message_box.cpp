#include "message_box.h"

#include "cstring.h"
#include "win_app.h"
#include "wnd.h"

namespace {

HWND MessageBoxOwner() {
    const CWnd* main = AfxGetMainWnd();
    const HWND mainWindow = main != nullptr ? main->GetSafeHwnd() : nullptr;
    return mainWindow != nullptr ? GetLastActivePopup(mainWindow) : nullptr;
}

}  // namespace

int AfxMessageBox(const wchar_t* text, UINT type) {
    if ((type & MB_ICONMASK) == 0) {
        const UINT buttons = type & MB_TYPEMASK;
        if (buttons == MB_OK || buttons == MB_OKCANCEL) type |= MB_ICONEXCLAMATION;
    }
    const CWinApp* app = AfxGetApp();
    const wchar_t* caption = app != nullptr ? app->m_pszAppName : nullptr;
    return MessageBoxW(MessageBoxOwner(), text, caption, type);
}

int AfxMessageBox(UINT promptId, UINT type) {
    CString prompt;
    AfxLoadString(promptId, prompt);
    return AfxMessageBox(prompt.c_str(), type);
}
