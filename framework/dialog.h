// CDialog: a modal dialog built from a dialog template resource.
//
//   CAboutDlg dlg;        // a class derived from CDialog, on the stack
//   dlg.DoModal();        // creates, shows and runs it; returns IDOK/IDCANCEL
//
// The window is created from the template on DoModal and destroyed before
// DoModal returns. Without a parent, the application's main window (if it
// has one) owns the dialog and is disabled while it runs. The dialog opens
// centred over its owner, or in the primary work area without one. F1 asks
// the application for help on the dialog's template.
#pragma once

#include "wnd.h"

class CDialog : public CWnd {
public:
    // Binds the dialog to template `nIDTemplate`; creates no window yet.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Creates and shows the dialog, runs it modally and returns the result
    // given to EndDialog, or -1 if the window could not be created.
    virtual INT_PTR DoModal();

    // The template id, also the help context offset of the dialog.
    UINT GetTemplateId() const { return m_nIDHelp; }

    // Returns the dialog of ours that holds `hwnd` (the window itself or one
    // of its controls), or null.
    static CDialog* FromWindowInside(HWND hwnd);

    // Offered each message of the dialog's modal loop before the dialog
    // manager sees it (F1 excepted, which asks for help); returns TRUE when
    // it has taken the message, which then goes no further. The base takes
    // none.
    virtual BOOL PreTranslateMessage(const MSG* pMsg);

protected:
    // Writes the members into the controls; returns TRUE so that the
    // platform focuses the first tab stop.
    virtual BOOL OnInitDialog();
    // Reads and validates the fields, and ends the dialog with IDOK if they
    // are valid.
    virtual void OnOK();
    // Ends the dialog with IDCANCEL without reading anything.
    virtual void OnCancel();

    void EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_nIDHelp;
    CWnd* m_pParentWnd;
};
