// The bare dialog program that the start-up benchmark holds Parvolent.exe
// against: the smallest Win32 program that shows a dialog from a resource
// template, with no framework, no state and no work before the window. It
// is built three ways (CMakeLists.txt): with and without a manifest, and
// with Parvolent.exe's own resources.
#include <windows.h>

#include "bare_dialog_ids.h"

namespace {

INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    return static_cast<int>(DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_BARE_DIALOG), nullptr, BareDialogProc, 0));
}
