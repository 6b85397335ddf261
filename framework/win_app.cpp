#include "win_app.h"

#include <string>
#include <string_view>

#include "dialog.h"
#include "framework_ids.h"
#include "message_box.h"
#include "message_filter.h"
#include "module_names.h"

namespace {

CWinApp* g_app = nullptr;
HINSTANCE g_instance = nullptr;

// The message of a main dialog that could not be created, with the
// system's reason when it gives one.
std::wstring MainDialogFailureText(DWORD error) {
    std::wstring text = L"The main window could not be created.";
    wchar_t* reason = nullptr;
    const DWORD length = error == 0
                             ? 0
                             : FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                                  FORMAT_MESSAGE_IGNORE_INSERTS,
                                              nullptr, error, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    if (length != 0) {
        std::wstring_view words(reason, length);
        while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' '))
            words.remove_suffix(1);
        text.append(L"\n\n").append(words);
    }
    if (reason != nullptr) LocalFree(reason);
    return text;
}

}  // namespace

CWinApp::CWinApp(const wchar_t* pszAppName) {
    if (pszAppName != nullptr) {
        m_appName = pszAppName;
        m_pszAppName = m_appName.c_str();
    }
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return m_mainDialogFailed ? 1 : 0; }

void CWinApp::SetRegistryKey(const wchar_t* lpszRegistryKey) {
    m_registryKey = lpszRegistryKey;
    m_pszRegistryKey = m_registryKey.c_str();
    m_profileName = m_pszAppName != nullptr ? m_pszAppName : L"";
    m_pszProfileName = m_profileName.c_str();
}

INT_PTR CWinApp::RunMainDialog(CDialog& dialog) {
    // Clears the reference on every way out of the modal run, an exception
    // included.
    struct MainWindowScope {
        CWnd*& mainWnd;
        ~MainWindowScope() { mainWnd = nullptr; }
    } scope{m_pMainWnd};
    m_pMainWnd = &dialog;
    const INT_PTR result = dialog.DoModal();
    if (result == -1) {
        // Without its window the program has nothing to show; ending
        // silently would look like a start that never happened.
        const DWORD error = GetLastError();
        m_pMainWnd = nullptr;
        m_mainDialogFailed = true;
        AfxMessageBox(MainDialogFailureText(error).c_str(), MB_OK | MB_ICONERROR);
    }
    return result;
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)); }

void CWinApp::OnHelp(CWnd* pFrom) {
    const auto* dialog = dynamic_cast<const CDialog*>(pFrom);
    if (dialog == nullptr || m_pszHelpFilePath == nullptr) return;
    const ULONG_PTR context = HID_BASE_RESOURCE + dialog->GetTemplateId();
    if (!WinHelpW(dialog->GetSafeHwnd(), m_pszHelpFilePath, HELP_CONTEXT, context)) {
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
    }
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->GetMainWnd() : nullptr; }

HINSTANCE AfxGetResourceHandle() { return g_instance; }

bool AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPWSTR, int) {
    g_instance = hInstance;
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return false;
    const std::wstring path = GetModulePath(hInstance);
    if (path.empty()) return false;
    const ModuleNames names = DeriveModuleNames(path);
    // The program defines no title string of its own: the name is the
    // executable's, so renaming the file renames the application.
    if (app->m_pszAppName == nullptr) {
        app->m_appName = names.baseName;
        app->m_pszAppName = app->m_appName.c_str();
    }
    app->m_helpFilePath = names.helpFilePath;
    app->m_pszHelpFilePath = app->m_helpFilePath.c_str();
    app->m_profileName = names.baseName + L".INI";
    app->m_pszProfileName = app->m_profileName.c_str();
    return true;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) return -1;
    InstallMessageFilterHook();
    // A dialog application runs its main dialog modally inside InitInstance
    // and returns FALSE; the framework has no message loop of its own to run
    // after a TRUE either, so both end the program.
    app->InitInstance();
    const int exitCode = app->ExitInstance();
    RemoveMessageFilterHook();
    return exitCode;
}
