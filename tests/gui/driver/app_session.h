// Drives a running Parvolent.exe from outside, as a user would: starts it,
// finds its windows, reads what they show, types and presses keys.
//
//   AppSession app;                       // starts the program, waits for its window
//   app.SetText(IDC_GLOBAL_FX, L"100");
//   app.PressKey(VK_RETURN);              // to the focused control
//   EXPECT_EQ(app.Text(IDC_LOCAL_FX), L"100.0    ");
//
// Keys are posted to the focused window (they reach the dialog manager);
// every wait polls with a deadline, so a hung program fails the test
// instead of stalling it. The destructor ends the program if it still runs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The path of the Parvolent.exe under test, as Windows sees it.
std::wstring ProgramPath();

// A path as the build names it (a Unix path under Wine) as Windows sees it:
// a path from the Unix root lies on drive Z:, with backslashes.
std::wstring WindowsPath(const char* buildPath);

// `text` for a test's message: ASCII as it is, every other character '?'.
std::string Narrow(const std::wstring& text);

// Polls `condition` every 20 ms until it holds or `timeoutMs` passes;
// returns whether it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// A message box or other dialog window of the program, seen from outside.
struct DialogView {
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;                  // the message text (static id 0xFFFF), if any
    std::vector<std::wstring> buttons;  // texts of the push buttons, in z-order
    bool hasIcon = false;               // an SS_ICON static is shown
    HWND owner = nullptr;
};

// Whether a posted key went down with Alt held, as Alt+F4 does.
enum class KeyContext { Plain, AltHeld };

// Which of the program's windows a listing takes.
enum class Visibility { ShownOnly, ShownOrHidden };

class AppSession {
public:
    // Starts `program` (the tested executable unless given) with `arguments`
    // and waits until its main window is visible with the focus set.
    explicit AppSession(const std::wstring& program = ProgramPath(), const std::wstring& arguments = L"");
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    HWND MainWindow() const { return main_; }
    DWORD ProcessId() const { return processId_; }
    DWORD ThreadId() const { return threadId_; }
    HANDLE Process() const { return process_; }

    // The control `id` of the main window (or of `dialog`).
    HWND Control(int id, HWND dialog = nullptr) const;
    // The text of a control or window, read with WM_GETTEXT.
    std::wstring Text(int id) const;
    static std::wstring WindowText(HWND window);
    // Replaces a control's text with WM_SETTEXT, as typing would.
    void SetText(int id, const std::wstring& text) const;

    // The window that has the keyboard focus in the program, or null.
    HWND Focus() const;
    // Posts a key press (down and up) to the focused window; with
    // KeyContext::AltHeld as a system key with the Alt bit set, as Alt+F4
    // arrives. Posted Shift and Ctrl do not reach GetKeyState under Wine:
    // use TypeKey (user_input.h).
    void PressKey(UINT key, KeyContext context = KeyContext::Plain) const;
    // Sends WM_SYSCOMMAND to the main window without waiting for it: a
    // command that opens a modal box does not return until the box closes.
    void PostSysCommand(WPARAM command) const;
    // Clicks a button by BM_CLICK, posted so that a modal box it opens does
    // not block the test.
    void ClickButton(HWND button) const;

    // Waits for another top-level dialog window of the program (a message
    // box or the About box) and describes it; window null on timeout.
    DialogView WaitForPopup(DWORD timeoutMs = 10000) const;
    // Describes a top-level dialog window of the program.
    static DialogView Describe(HWND window);
    // Top-level dialog windows of the program other than the main window:
    // the shown ones, or the hidden ones too.
    std::vector<HWND> Popups(Visibility visibility = Visibility::ShownOnly) const;

    // Whether a popup menu of the program is shown: the system menu, or a
    // context menu.
    bool PopupMenuIsOpen() const;

    // Waits for the process to end; returns whether it did in time.
    bool WaitForExit(DWORD timeoutMs = 10000) const;
    bool HasExited() const { return WaitForExit(0); }

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
    DWORD threadId_ = 0;
    HWND main_ = nullptr;
};
