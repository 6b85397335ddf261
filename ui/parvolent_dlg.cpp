#include "parvolent_dlg.h"

#include "about_dlg.h"
#include "load_value_text.h"
#include "loads.h"
#include "number_exchange.h"
#include "resource.h"
#include "win_app.h"

namespace {

CString ToWide(const std::string& ascii) { return CString(ascii.begin(), ascii.end()); }

}  // namespace

CParvolentDlg::CParvolentDlg() : CDialog(IDD_MAIN_DIALOG), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

BEGIN_MESSAGE_MAP(CParvolentDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    // Shadows the base's IDOK entry (OnOK, which would end the dialog):
    // Enter and the Translate button translate instead of closing.
    ON_BN_CLICKED(IDOK, &CParvolentDlg::OnTranslate)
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
