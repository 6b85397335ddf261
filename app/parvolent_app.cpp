#include "parvolent_app.h"

#include <commctrl.h>

#include "framework_ids.h"
#include "parvolent_dlg.h"

// The one application object, constructed before the entry runs.
CParvolentApp theApp;

BEGIN_MESSAGE_MAP(CParvolentApp, CWinApp)
    ON_COMMAND_FROM(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CParvolentApp::CParvolentApp() : CWinApp(nullptr) {}

BOOL CParvolentApp::InitInstance() {
    // Step 1: the common-control classes, for the visual style the manifest
    // asks for.
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);

    // Step 2: the base's start-up; the key is named, never opened.
    CWinApp::InitInstance();
    SetRegistryKey(L"Ostemaro");

    // Step 3: the main dialog lives on this stack for its modal run.
    {
        CParvolentDlg dlg;
        RunMainDialog(dlg);
    }

    // No message loop follows: the program ends with the dialog.
    return FALSE;
}
