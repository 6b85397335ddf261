// Dialog data exchange: moving values between a dialog's members and its
// edit controls.
//
// A dialog lists its fields in DoDataExchange, one DDX_Text line each, and
// runs them with UpdateData: TRUE reads every control into its member
// (number fields must start with a number), FALSE writes every member into
// its control. Number fields show 15 significant digits and read the
// longest number prefix of their text; the first field without a number is
// reported, focused and selected, and ends the reading, so that it and the
// later members keep their values.
#pragma once

#include <windows.h>

#include "cstring.h"

class CWnd;

// Which way an exchange runs.
enum class ExchangeDirection {
    SendToControl,    // members into controls
    ReadFromControl,  // controls into members, with validation
};

// The context of one UpdateData run.
class CDataExchange {
public:
    const BOOL m_bSaveAndValidate;  // TRUE: reading from the controls
    CWnd* const m_pDlgWnd;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    ExchangeDirection Direction() const {
        return m_bSaveAndValidate ? ExchangeDirection::ReadFromControl : ExchangeDirection::SendToControl;
    }

    // Records control `nIDC` as the last one prepared, as an edit control,
    // and returns its window; a control the dialog does not have raises
    // CNotSupportedException.
    HWND PrepareEditCtrl(int nIDC);

    // Ends the exchange after a validation failure the user has been shown:
    // when reading, the last prepared control gets the focus, and an edit
    // control has its whole text selected. Does not return.
    [[noreturn]] void Fail();

private:
    UINT m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

// Exchanges a double with an edit control. Reading: the first 399
// characters of the text must start with a number, else "Please enter a
// number." is shown and the exchange fails; the member changes only when a
// number was read. Writing: the number text with 15 significant digits.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// Exchanges a text with an edit control, whole and unchanged.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Gives `hwnd` the text `text` only if it shows something else, so that an
// unchanged field keeps its caret and selection and is not redrawn.
void AfxSetWindowText(HWND hwnd, const wchar_t* text);
