#include "parvolent_dlg.h"

#include "about_dlg.h"
#include "clipboard.h"
#include "load_value_text.h"
#include "loads.h"
#include "number_exchange.h"
#include "resource.h"
#include "win_app.h"

namespace {

CString ToWide(const std::string& ascii) { return CString(ascii.begin(), ascii.end()); }

// The result fields, local Fx, Fy, Fz, Mx, My, Mz.
constexpr std::array<int, LoadSet::size()> kResultFields = {
    IDC_LOCAL_FX, IDC_LOCAL_FY, IDC_LOCAL_FZ, IDC_LOCAL_MX, IDC_LOCAL_MY, IDC_LOCAL_MZ,
};

// A result text without the blanks that pad it on the right.
CString Unpadded(const CString& text) { return text.substr(0, text.find_last_not_of(L' ') + 1); }

bool IsKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

CParvolentDlg::CParvolentDlg() : CDialog(IDD_MAIN_DIALOG), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

BEGIN_MESSAGE_MAP(CParvolentDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    // Shadows the base's IDOK entry (OnOK, which would end the dialog):
    // Enter and the Translate button translate instead of closing.
    ON_BN_CLICKED(IDOK, &CParvolentDlg::OnTranslate)
    ON_COMMAND(IDM_COPY_RESULTS, &CParvolentDlg::OnCopyResults)
END_MESSAGE_MAP()

void CParvolentDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_GLOBAL_FX, m_globalFx);
    DDX_Text(pDX, IDC_GLOBAL_FY, m_globalFy);
    DDX_Text(pDX, IDC_GLOBAL_FZ, m_globalFz);
    DDX_Text(pDX, IDC_GLOBAL_MX, m_globalMx);
    DDX_Text(pDX, IDC_GLOBAL_MY, m_globalMy);
    DDX_Text(pDX, IDC_GLOBAL_MZ, m_globalMz);
    DDX_Text(pDX, IDC_LOCAL_X_ANGLE, m_localXAngle);
    DDX_Text(pDX, IDC_LOCAL_FX, m_localFx);
    DDX_Text(pDX, IDC_LOCAL_FY, m_localFy);
    DDX_Text(pDX, IDC_LOCAL_FZ, m_localFz);
    DDX_Text(pDX, IDC_LOCAL_MX, m_localMx);
    DDX_Text(pDX, IDC_LOCAL_MY, m_localMy);
    DDX_Text(pDX, IDC_LOCAL_MZ, m_localMz);
}

BOOL CParvolentDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // The fields' own pastes and context menus.
    for (std::size_t i = 0; i < kRowFields.size(); ++i) m_numberFields[i].SubclassDlgItem(kRowFields[i], this);
    for (std::size_t i = 0; i < kResultFields.size(); ++i) m_resultFields[i].SubclassDlgItem(kResultFields[i], this);

    // The About entry ends the system menu, behind a separator; without its
    // text neither is added.
    if (const HMENU systemMenu = GetSystemMenu(FALSE)) {
        CString aboutText;
        AfxLoadString(IDS_ABOUTBOX, aboutText);
        if (!aboutText.empty()) {
            AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText.c_str());
        }
    }

    // The small icon first: a big icon alone has the window derive a small
    // one from it, which the small icon would replace at once.
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    return TRUE;  // the platform focuses the first tab stop: Translate
}

void CParvolentDlg::OnSysCommand(UINT nID, LPARAM) {
    // System commands keep their low four bits for the system's own use.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        Default();
    }
}

BOOL CParvolentDlg::PreTranslateMessage(const MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 'C' && IsKeyDown(VK_CONTROL) && IsKeyDown(VK_SHIFT) &&
        !IsKeyDown(VK_MENU)) {
        // The command of the result fields' menu item, through the table.
        SendMessage(WM_COMMAND, IDM_COPY_RESULTS, 0);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

HCURSOR CParvolentDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CParvolentDlg::OnTranslate() {
    // Step 1: read the fields. A field without a number has been reported
    // and keeps, with the fields after it, its previous value; the
    // conversion runs on the members either way.
    UpdateData(TRUE);

    // Step 2: rotate into the local system.
    const GlobalLoads global{m_globalFx, m_globalFy, m_globalFz, m_globalMx, m_globalMy, m_globalMz};
    const LocalLoads local = TransformLoads(global, m_localXAngle);

    // Step 3: one decimal each.
    m_localFx = ToWide(FormatLoadValue(local.Fx));
    m_localMx = ToWide(FormatLoadValue(local.Mx));
    m_localFy = ToWide(FormatLoadValue(local.Fy));
    m_localMy = ToWide(FormatLoadValue(local.My));
    m_localFz = ToWide(FormatLoadValue(local.Fz));
    m_localMz = ToWide(FormatLoadValue(local.Mz));

    // Step 4: write every field back; unchanged fields are not touched.
    UpdateData(FALSE);
}

void CParvolentDlg::OnCopyResults() {
    const CString* const results[] = {&m_localFx, &m_localFy, &m_localFz, &m_localMx, &m_localMy, &m_localMz};
    CString row;
    for (const CString* result : results) {
        if (result->empty()) {
            MessageBeep(MB_OK);
            return;
        }
        if (!row.empty()) row += L'\t';
        row += Unpadded(*result);
    }
    CClipboard clipboard(m_hWnd);
    if (!clipboard.SetText(row)) MessageBeep(MB_OK);
}
