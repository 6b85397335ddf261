// CParvolentDlg: the main window. Seven number fields in, six result
// fields out.
//
// Translate (the button or Enter) reads the fields, rotates the global
// loads into the local system at the given angle, formats the six results
// to one decimal and writes every field back, so the fields always show
// the values the results were computed from. An About entry at the end of
// the system menu opens CAboutDlg.
//
// A spreadsheet row pasted into a number field fills the fields from there
// on (CNumberField); Ctrl+Shift+C anywhere in the window, or the result
// fields' context menu (CResultField), puts the six results on the
// clipboard as one tab-separated row.
#pragma once

#include <array>

#include "cstring.h"
#include "dialog.h"
#include "number_field.h"
#include "result_field.h"

class CParvolentDlg : public CDialog {
public:
    // Binds the dialog to its template, without a parent: it becomes the
    // program's top-level window. Inputs start at 0, results empty.
    CParvolentDlg();

protected:
    HICON m_hIcon;  // shared icon of the application, never destroyed
    double m_globalFx = 0.0;
    double m_globalFy = 0.0;
    double m_globalFz = 0.0;
    double m_globalMx = 0.0;
    double m_globalMy = 0.0;
    double m_globalMz = 0.0;
    double m_localXAngle = 0.0;  // degrees, counterclockwise from global +X seen from above
    CString m_localFx;
    CString m_localFy;
    CString m_localFz;
    CString m_localMx;
    CString m_localMy;
    CString m_localMz;
    std::array<CNumberField, kRowFields.size()> m_numberFields;
    std::array<CResultField, LoadSet::size()> m_resultFields;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Takes Ctrl+Shift+C, in whichever control it is pressed.
    BOOL PreTranslateMessage(const MSG* pMsg) override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    HCURSOR OnQueryDragIcon();
    void OnTranslate();
    // Puts the six results, Fx to Mz without their padding, on the
    // clipboard as one tab-separated line; before the first Translate, or
    // when the clipboard cannot be had, copies nothing and beeps.
    void OnCopyResults();

    DECLARE_MESSAGE_MAP()
};
