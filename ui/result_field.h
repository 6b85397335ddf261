// CResultField: one of the main window's six read-only result fields, whose
// context menu also copies all six results as one row.
//
// The menu offers what a read-only field can do, Copy and Select All, and
// then the row of results, which it asks of the main window as the command
// IDM_COPY_RESULTS (also Ctrl+Shift+C).
#pragma once

#include "wnd.h"

class CResultField : public CWnd {
protected:
    // Shows the field's context menu at `point`, or below the field when
    // the keyboard asked for it, and carries out the chosen item.
    void OnContextMenu(HWND hWnd, POINT point);

    DECLARE_MESSAGE_MAP()
};
