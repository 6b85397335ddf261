// A main dialog that cannot be created (here: its template is not in the
// executable) ends the program with a message and exit status 1, not
// silently with 0.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "dialog.h"
#include "win_app.h"

namespace {

constexpr UINT kMissingTemplate = 4242;

// Runs a main dialog whose template does not exist, as an application's
// InitInstance runs its own.
class MissingDialogApp : public CWinApp {
public:
    MissingDialogApp() : CWinApp(L"framework_failure_tests") {}
    INT_PTR RunMissingDialog() {
        CDialog dialog(kMissingTemplate);
        return RunMainDialog(dialog);
    }
};

MissingDialogApp theApp;

// The text of the message box that the thread opens: a CBT hook confirms
// the box once it is active and reads its text as it is destroyed, when
// the box has surely filled it in.
std::wstring g_boxText;
HWND g_box = nullptr;
HHOOK g_hook = nullptr;

LRESULT CALLBACK ReadAndCloseBox(int code, WPARAM wParam, LPARAM lParam) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && g_box == nullptr) {
        g_box = window;
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    } else if (code == HCBT_DESTROYWND && window == g_box) {
        wchar_t text[512] = {};
        GetDlgItemTextW(window, 0xFFFF, text, 512);  // the text control of a message box
        g_boxText = text;
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

TEST(MainDialogFailure, IsReportedAndEndsWithStatusOne) {
    ASSERT_TRUE(AfxWinInit(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW));
    EXPECT_EQ(theApp.ExitInstance(), 0);

    g_hook = SetWindowsHookExW(WH_CBT, &ReadAndCloseBox, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_hook, nullptr);
    const INT_PTR result = theApp.RunMissingDialog();
    UnhookWindowsHookEx(g_hook);

    EXPECT_EQ(result, -1);
    const std::wstring expected = L"The main window could not be created.";
    EXPECT_EQ(g_boxText.substr(0, expected.size()), expected);
    EXPECT_EQ(theApp.GetMainWnd(), nullptr);
    EXPECT_EQ(theApp.ExitInstance(), 1);
}

}  // namespace
