// Dialog data exchange: moving values between a dialog's members and its
// edit controls.
//
// A dialog lists its fields in DoDataExchange, one DDX_ line each, and runs
// them with UpdateData: TRUE reads every control into its member and
// validates it, FALSE writes every member into its control. The first field
// that fails validation is reported, focused and selected, and ends the
// reading, so that it and the later members keep their values.
//
// The framework exchanges text. An exchange of another type is a function
// of the layer that owns its rules, built on PrepareEditCtrl, Fail and
// AfxSetWindowText: the number fields' exchange lives with the dialogs
// (ui/number_exchange.h), beside the number text rules of the core, so that
// the framework needs nothing from the core and links and is tested alone.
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

// Exchanges a text with an edit control, whole and unchanged.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Gives `hwnd` the text `text` only if it shows something else, so that an
// unchanged field keeps its caret and selection and is not redrawn.
void AfxSetWindowText(HWND hwnd, const wchar_t* text);
