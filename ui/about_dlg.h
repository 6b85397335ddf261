// CAboutDlg: the About box, opened from the main window's system menu.
//
// It shows the application icon, the version line, the maker's web address
// and an OK button, and changes nothing: its result is ignored.
#pragma once

#include "dialog.h"

class CAboutDlg : public CDialog {
public:
    // Binds the box to its template, with the main window as owner.
    CAboutDlg();

protected:
    DECLARE_MESSAGE_MAP()
};
