// CWnd: a window of ours, the message dispatch through its message table,
// and the services the dialogs use.
//
// The framework keeps a table from window handle to CWnd for the windows it
// created, so that a window procedure finds its object. Messages that the
// table does not handle, and handlers that call Default(), get the
// platform's default processing.
//
// A control that the system's dialog manager created from a template
// becomes ours by SubclassDlgItem: its messages then go through the
// object's table first, and everything else, Default() included, to the
// control's own window procedure.
//
//   m_field.SubclassDlgItem(IDC_GLOBAL_FX, this);   // in OnInitDialog
#pragma once

#include <windows.h>

#include "message_map.h"

class CDataExchange;

class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window if it still exists; a subclassed control is
    // given back to its class instead.
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Returns the object of a window created by the framework, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);

    // Binds this object to control `nID` of `pParent` and routes the
    // control's messages through the object's table; returns false if
    // there is no such control or it or this object is bound already. The
    // binding ends when the control is destroyed.
    bool SubclassDlgItem(int nID, const CWnd* pParent);

    // Runs the field exchange: TRUE reads the controls into the members
    // and validates them, FALSE writes the members into the controls.
    // Returns FALSE if a failure ended the exchange early; a validation
    // failure has been shown, anything else is reported in a message box.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Returns the window's own copy of its system menu (bRevert FALSE).
    HMENU GetSystemMenu(BOOL bRevert) const { return ::GetSystemMenu(m_hWnd, bRevert); }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }

    // Moves the window to the centre of its owner, kept inside the owner's
    // monitor work area; without a visible, non-minimised owner, to the
    // centre of the primary monitor's work area.
    void CenterWindow();

protected:
    // Lists the fields of the exchange; the base lists none.
    virtual void DoDataExchange(CDataExchange* pDX);

    // Asks for the platform's default processing of the message being
    // handled, and of no other; it runs when the handler returns.
    void Default() { m_defaultRequested = true; }

    // Binds this object to `hwnd` for dispatch; Detach undoes it.
    void Attach(HWND hwnd);
    void Detach();

    // Calls the handler of `message` from the table chain. Returns true if
    // one ran and did not ask for default processing; `result` gets the
    // handler's result.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Called when the window is gone, after the object has let go of it.
    // The base does nothing.
    virtual void PostNcDestroy();

private:
    static LRESULT CALLBACK SubclassedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The window procedure of a subclassed control's class, or null.
    WNDPROC m_pfnSuper = nullptr;
    // The request of the message whose handler runs now. Each dispatch
    // saves the outer message's request and puts it back when its handler
    // returns, so that a message dispatched from inside a handler neither
    // sets nor clears the outer message's request.
    bool m_defaultRequested = false;
};
