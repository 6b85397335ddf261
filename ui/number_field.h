// CNumberField: one of the main window's seven number fields, which takes a
// spreadsheet row pasted into it.
//
// Every paste reaches the field as WM_PASTE: Ctrl+V and the Paste item of
// its context menu from the edit control, Shift+Insert from the field
// itself (the edit control of some systems pastes on it without the
// message). A clipboard text with a tab is a row (core/pasted_row.h): its
// cells fill this field and the ones after it in reading order, each shown
// as the field shows a typed number after a Translate, or, when the row
// cannot be read whole, nothing changes and a message says why. Any other
// text is pasted by the edit control itself.
#pragma once

#include <array>

#include "pasted_row.h"
#include "resource.h"
#include "wnd.h"

// The number fields in reading order: global Fx, Fy, Fz, Mx, My, Mz, then
// the angle. A pasted row fills them in this order.
inline constexpr std::array<int, kRowFieldCount> kRowFields = {
    IDC_GLOBAL_FX, IDC_GLOBAL_FY, IDC_GLOBAL_FZ, IDC_GLOBAL_MX, IDC_GLOBAL_MY, IDC_GLOBAL_MZ, IDC_LOCAL_X_ANGLE,
};

class CNumberField : public CWnd {
protected:
    // Turns Shift+Insert into WM_PASTE; other keys go to the edit control.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Fills the fields from a pasted row, refuses the row, or leaves the
    // paste to the edit control.
    void OnPaste();

    DECLARE_MESSAGE_MAP()
};
