// CWinApp: the application object, and the entry that runs it.
//
// The program defines exactly one global object of a class derived from
// CWinApp. wWinMain hands over to AfxWinMain, which derives the names below
// from the running executable, calls InitInstance and, since a dialog
// application's InitInstance returns FALSE after its modal run, goes
// straight to ExitInstance. No message loop of the framework's own runs.
#pragma once

#include <string>

#include <windows.h>

#include "message_map.h"

class CDialog;
class CWnd;

class CWinApp : public CCmdTarget {
public:
    // The application name: the executable's file name without folder and
    // extension. It captions every message box.
    const wchar_t* m_pszAppName = nullptr;
    // The registry key named by SetRegistryKey; nothing is ever read or
    // written under it.
    const wchar_t* m_pszRegistryKey = nullptr;
    // The profile name: the executable's base name with ".INI", then the
    // application name once SetRegistryKey has run. No profile is opened.
    const wchar_t* m_pszProfileName = nullptr;
    // The executable's full path with ".HLP" for its extension.
    const wchar_t* m_pszHelpFilePath = nullptr;

    // Registers the one application object; `pszAppName` null derives the
    // name from the executable at start-up.
    explicit CWinApp(const wchar_t* pszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up of the application; FALSE ends the program without a
    // message loop. The base does nothing and returns TRUE.
    virtual BOOL InitInstance();
    // Shutdown; its result is the process's exit status: 0, or 1 when the
    // main dialog could not be created. Nothing is saved.
    virtual int ExitInstance();

    // Answers ID_HELP from `pFrom`, the dialog in which F1 was pressed: asks
    // the Windows Help engine for that dialog's topic, from
    // m_pszHelpFilePath. Anything but one of our dialogs asks for nothing.
    void OnHelp(CWnd* pFrom);

    // Returns the icon resource `id` at the system's standard icon size.
    HICON LoadIcon(UINT id) const;

    // The main window while RunMainDialog runs it, otherwise null.
    CWnd* GetMainWnd() const { return m_pMainWnd; }

protected:
    // Runs `dialog` modally as the main window: message boxes and other
    // dialogs belong to it while it runs. Returns DoModal's result. The
    // application's reference to it lasts exactly as long as the modal run,
    // whichever way that ends. A dialog that cannot be created (-1) is
    // reported in a message box with the system's reason, and ExitInstance
    // then returns 1.
    INT_PTR RunMainDialog(CDialog& dialog);

    // Names the registry key, and makes the profile name the application
    // name. It creates, opens and writes nothing.
    void SetRegistryKey(const wchar_t* lpszRegistryKey);

private:
    friend int AfxWinMain(HINSTANCE, HINSTANCE, LPWSTR, int);
    friend bool AfxWinInit(HINSTANCE, HINSTANCE, LPWSTR, int);

    std::wstring m_appName, m_registryKey, m_profileName, m_helpFilePath;
    CWnd* m_pMainWnd = nullptr;
    bool m_mainDialogFailed = false;
};

// The application object, or null before it is constructed.
CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
// The module whose resources the program uses: the executable itself.
HINSTANCE AfxGetResourceHandle();

// Stores the instance and derives the application's names from the running
// executable. Returns false if the executable's path cannot be read.
bool AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);

// The framework's entry: initialise, InitInstance, ExitInstance.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);
