#include "dialog.h"

#include "exceptions.h"
#include "win_app.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (owner == nullptr) {
        const CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main != this) owner = main->GetSafeHwnd();
    }
    // The platform's modal loop disables the owner while the dialog runs and
    // enables and activates it again at the end.
    return DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDHelp), owner, &CDialog::DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

CDialog* CDialog::FromWindowInside(HWND hwnd) {
    for (; hwnd != nullptr; hwnd = GetParent(hwnd)) {
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd))) return dialog;
        if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return nullptr;
}

BOOL CDialog::PreTranslateMessage(const MSG*) { return FALSE; }

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* dialog = message == WM_INITDIALOG ? reinterpret_cast<CDialog*>(lParam)
                                               : dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd));
    if (dialog == nullptr) return FALSE;
    if (message == WM_INITDIALOG) dialog->Attach(hwnd);
    // No exception may unwind through the system's dialog manager: report
    // it like any other failure and carry on.
    try {
        return dialog->HandleMessage(message, wParam, lParam);
    } catch (...) {
        AfxReportCurrentException();
        return message == WM_INITDIALOG ? TRUE : FALSE;
    }
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        RECT before{}, after{};
        GetWindowRect(m_hWnd, &before);
        const BOOL focusFirstTabStop = OnInitDialog();
        // The templates carry no centring style; the dialog opens centred all
        // the same unless its initialisation placed it.
        GetWindowRect(m_hWnd, &after);
        if (EqualRect(&before, &after)) CenterWindow();
        return focusFirstTabStop;
    }
    case WM_NCDESTROY:
        Detach();
        PostNcDestroy();
        return FALSE;
    default:
        break;
    }

    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, result)) return FALSE;
    switch (message) {
    // These return their result directly from a dialog procedure.
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return static_cast<INT_PTR>(result);
    default:
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
}
