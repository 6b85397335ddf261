// The application shell, seen from outside: every way of closing the window
// ends the process, a whole run (the clipboard's uses included) leaves no
// registry key, value or file behind, F1 asks the Help engine for the topic of the dialog that has the
// focus from the file named after the executable, and the program starts
// the same under another name, at a long path and with any command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_session.h"
#include "clipboard_text.h"
#include "help_receiver.h"
#include "layout_reader.h"
#include "probe_client.h"
#include "resource.h"
#include "system_state.h"
#include "user_input.h"

namespace {

// The key the program names as its registry key, which it must never create.
constexpr wchar_t kRegistryKey[] = L"Ostemaro";

// Help topics: 0x20000 plus the dialog's template id.
constexpr ULONG kMainDialogTopic = 131174;
constexpr ULONG kAboutBoxTopic = 131172;

std::string Join(const std::vector<std::wstring>& lines) {
    std::string joined;
    for (const std::wstring& line : lines) joined += Narrow(line) + "\n";
    return joined;
}

// The help file that the executable at `path` asks for: its full path with
// ".HLP" for the extension.
std::string HelpFileOf(const std::wstring& path) { return Narrow(path.substr(0, path.find_last_of(L'.')) + L".HLP"); }

// Opens the system menu with Alt+Space and picks Close by its mnemonic
// letter, read from the menu itself (the system words it).
bool ChooseCloseInSystemMenu(const AppSession& app) {
    std::wstring menu;
    {
        ProbeClient probe(app.ThreadId());
        menu = probe.Ask(app.MainWindow(), kProbeSystemMenu);
    }
    const std::wstring closeItem = std::to_wstring(SC_CLOSE) + L"\t";
    const std::size_t line = menu.find(closeItem);
    const std::size_t ampersand = line == std::wstring::npos ? line : menu.find(L'&', line);
    if (ampersand == std::wstring::npos || ampersand + 1 >= menu.size()) {
        ADD_FAILURE() << "no Close item with a mnemonic in the system menu:\n" << Narrow(menu);
        return false;
    }
    const SHORT letter = VkKeyScanW(menu[ampersand + 1]);
    if (!TypeKey(VK_SPACE, {VK_MENU})) return false;
    if (!WaitUntil([&] { return app.PopupMenuIsOpen(); })) {
        ADD_FAILURE() << "Alt+Space opened no system menu";
        return false;
    }
    return TypeKey(static_cast<UINT>(letter & 0xFF));
}

// One way for the user to close the main window.
struct ClosingWay {
    const char* name;
    std::function<bool(const AppSession&)> close;
};

void PrintTo(const ClosingWay& way, std::ostream* out) { *out << way.name; }

const ClosingWay kClosingWays[] = {
    {"ExitButton",
     [](const AppSession& app) {
         app.ClickButton(app.Control(IDCANCEL));
         return true;
     }},
    {"Esc", [](const AppSession&) { return TypeKey(VK_ESCAPE); }},
    {"CloseBoxClicked",
     [](const AppSession& app) {
         const POINT box = CloseBoxCentre(app.MainWindow());
         return box.x >= 0 && ClickAt(box);
     }},
    {"CloseCommand",
     [](const AppSession& app) {
         app.PostSysCommand(SC_CLOSE);
         return true;
     }},
    {"AltF4", [](const AppSession&) { return TypeKey(VK_F4, {VK_MENU}); }},
    {"SystemMenuClose", [](const AppSession& app) { return ChooseCloseInSystemMenu(app); }},
};

class ClosingTheWindow : public ::testing::TestWithParam<ClosingWay> {};

TEST_P(ClosingTheWindow, EndsTheProcess) {
    AppSession app;
    ASSERT_EQ(GetForegroundWindow(), app.MainWindow());
    ASSERT_TRUE(GetParam().close(app));
    EXPECT_TRUE(app.WaitForExit()) << "the program still runs";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingTheWindow, ::testing::ValuesIn(kClosingWays),
                         [](const ::testing::TestParamInfo<ClosingWay>& way) { return std::string(way.param.name); });

std::wstring CurrentFolder() {
    wchar_t folder[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::wstring path = folder;
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}

// Waits for the one popup of the program and closes it with its OK button.
void CloseThePopup(const AppSession& app, HWND popup) {
    app.ClickButton(GetDlgItem(popup, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return app.Popups().empty(); })) << "the box did not close";
}

TEST(ApplicationShell, AWholeRunLeavesNoKeyValueOrFile) {
    const std::vector<std::wstring> folders = {FolderOf(ProgramPath()), CurrentFolder()};
    const SystemTrace before = ReadSystemTrace(kRegistryKey, folders);
    {
        AppSession app;
        app.SetText(IDC_GLOBAL_FY, L"abc");
        app.ClickButton(app.Control(IDOK));
        const DialogView message = app.WaitForPopup();
        ASSERT_NE(message.window, nullptr) << "no message for an invalid number";
        EXPECT_EQ(message.text, L"Please enter a number.");
        CloseThePopup(app, message.window);

        // The clipboard both ways: a row pasted, a row refused, the results
        // copied.
        ASSERT_TRUE(PutTextOnClipboard(L"100\t200\t300\t10\t20\t30\t30\r\n"));
        PostMessageW(app.Control(IDC_GLOBAL_FX), WM_PASTE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return app.Text(IDC_LOCAL_X_ANGLE) == L"30"; })) << "the row was not pasted";
        ASSERT_TRUE(PutTextOnClipboard(L"1\tabc"));
        PostMessageW(app.Control(IDC_GLOBAL_FX), WM_PASTE, 0, 0);
        const DialogView refusal = app.WaitForPopup();
        ASSERT_NE(refusal.window, nullptr) << "no message for a refused row";
        CloseThePopup(app, refusal.window);
        app.ClickButton(app.Control(IDOK));
        ASSERT_TRUE(WaitUntil([&] { return app.Text(IDC_LOCAL_FX) == L"-63.4    "; })) << "no results";
        PostMessageW(app.MainWindow(), WM_COMMAND, IDM_COPY_RESULTS, 0);
        EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"-63.4\t-309.8\t200.0\t-6.3\t-31.0\t20.0"; }));

        app.PostSysCommand(IDM_ABOUTBOX);
        const DialogView about = app.WaitForPopup();
        ASSERT_NE(about.window, nullptr) << "no About box";
        EXPECT_EQ(about.caption, L"Parvolent 정보");
        CloseThePopup(app, about.window);

        app.ClickButton(app.Control(IDCANCEL));
        ASSERT_TRUE(app.WaitForExit());
    }
    EXPECT_EQ(ClipboardText(), L"-63.4\t-309.8\t200.0\t-6.3\t-31.0\t20.0")
        << "the copied results went with the program";
    const SystemTrace after = ReadSystemTrace(kRegistryKey, folders);
    EXPECT_TRUE(after.keys.empty()) << Join(after.keys);
    EXPECT_TRUE(after.previewPages.empty()) << Join(after.previewPages);
    EXPECT_EQ(Join(after.files), Join(before.files));
}

// F1 with and without the modifier keys that turn it off.
struct HelpKey {
    const char* name;
    std::vector<UINT> modifiers;
    bool asksForHelp;
};

const HelpKey kHelpKeys[] = {
    {"F1", {}, true},
    {"Shift+F1", {VK_SHIFT}, false},
    {"Ctrl+F1", {VK_CONTROL}, false},
    {"Alt+F1", {VK_MENU}, false},
};

// Checks the requests received since `first`: `count` of them, each for
// `topic` of `file`, from `dialog`.
void ExpectRequests(const HelpReceiver& help, std::size_t first, std::size_t count, HWND dialog, ULONG topic,
                    const std::string& file) {
    const std::vector<HelpRequest> requests = help.Requests();
    ASSERT_EQ(requests.size() - first, count);
    for (std::size_t i = first; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].command, static_cast<UINT>(HELP_CONTEXT));
        EXPECT_EQ(requests[i].data, topic);
        EXPECT_EQ(requests[i].file, file);
        EXPECT_EQ(requests[i].sender, dialog);
    }
}

TEST(HelpKey, AsksForTheTopicOfTheMainDialogOrTheAboutBox) {
    HelpReceiver help;
    AppSession app;
    ASSERT_EQ(GetForegroundWindow(), app.MainWindow());
    const std::string file = HelpFileOf(ProgramPath());

    for (const HelpKey& key : kHelpKeys) {
        SCOPED_TRACE(std::string("main dialog, ") + key.name);
        const std::size_t first = help.Requests().size();
        const HWND focus = app.Focus();
        ASSERT_TRUE(TypeKey(VK_F1, key.modifiers));
        // Tab after the key: once the focus has moved on, the key before it
        // has been handled, with its help request if any.
        ASSERT_TRUE(TypeKey(VK_TAB));
        ASSERT_TRUE(WaitUntil([&] { return app.Focus() != focus; }));
        ExpectRequests(help, first, key.asksForHelp ? 1 : 0, app.MainWindow(), kMainDialogTopic, file);
    }

    for (const HelpKey& key : kHelpKeys) {
        SCOPED_TRACE(std::string("About box, ") + key.name);
        app.PostSysCommand(IDM_ABOUTBOX);
        const DialogView about = app.WaitForPopup();
        ASSERT_NE(about.window, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == about.window; }));
        const std::size_t first = help.Requests().size();
        ASSERT_TRUE(TypeKey(VK_F1, key.modifiers));
        // Esc after the key closes the box once the key has been handled.
        ASSERT_TRUE(TypeKey(VK_ESCAPE));
        ASSERT_TRUE(WaitUntil([&] { return app.Popups().empty(); })) << "Esc did not close the About box";
        ExpectRequests(help, first, key.asksForHelp ? 1 : 0, about.window, kAboutBoxTopic, file);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == app.MainWindow(); }));
    }

    // The main dialog asks for its own topic again, and is still open.
    const std::size_t first = help.Requests().size();
    ASSERT_TRUE(TypeKey(VK_F1));
    ASSERT_TRUE(help.WaitForRequests(first + 1));
    ExpectRequests(help, first, 1, app.MainWindow(), kMainDialogTopic, file);
    EXPECT_FALSE(app.HasExited());
    EXPECT_EQ(app.Text(IDC_GLOBAL_FX), L"0");
}

// Starts the program at `path`, checks that its main window opens, and
// that F1 asks for the help file named after it.
void ExpectStartAndHelpAt(const std::wstring& path) {
    HelpReceiver help;
    AppSession app(path);
    EXPECT_EQ(AppSession::WindowText(app.MainWindow()), L"Halvergast ");
    EXPECT_EQ(GetDlgCtrlID(app.Focus()), IDOK);
    ASSERT_EQ(GetForegroundWindow(), app.MainWindow());
    ASSERT_TRUE(TypeKey(VK_F1));
    ASSERT_TRUE(help.WaitForRequests(1)) << "F1 asked for no help";
    ExpectRequests(help, 0, 1, app.MainWindow(), kMainDialogTopic, HelpFileOf(path));
    app.ClickButton(app.Control(IDCANCEL));
    EXPECT_TRUE(app.WaitForExit());
}

TEST(ExecutablePlace, ACopyUnderAnotherNameAsksForItsOwnHelpFile) {
    ScratchFolder folder(L"renamed");
    const std::wstring copy = folder.AddProgramCopy(L"Qorventa.exe");
    ASSERT_FALSE(copy.empty());
    ExpectStartAndHelpAt(copy);
}

// The main window of a program running `path` that this test did not start
// itself, or null once `timeoutMs` has passed.
HWND WaitForMainWindowOf(const std::wstring& path, DWORD& processId, DWORD timeoutMs = 20000) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); window != nullptr;
                 window = FindWindowExW(nullptr, window, L"#32770", nullptr)) {
                GetWindowThreadProcessId(window, &processId);
                if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr &&
                    _wcsicmp(ProcessImagePath(processId).c_str(), path.c_str()) == 0) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

TEST(ExecutablePlace, ACopyAtAPathOfMoreThan260CharactersStartsAndAsksForItsHelpFile) {
    // Wine's CreateProcess finds no executable at 260 characters or more,
    // whichever form the path takes, but Wine started from the Unix side
    // runs it: so the copy lies on the Unix root (drive Z:) and a shell
    // starts it, as a user's terminal would.
    if (!RunsUnderWine()) GTEST_SKIP() << "starts the program through Wine's Unix side";
    ScratchFolder folder(L"long", L"Z:\\tmp");
    const std::wstring level(100, L'd');
    const std::wstring copy = folder.Add(level + L"1\\" + level + L"2\\" + level + L"3\\Parvolent.exe");
    ASSERT_GT(copy.size(), 300u);
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), LongPathForm(copy).c_str(), FALSE)) << GetLastError();
    std::wstring unixPath = copy.substr(2);  // without "Z:"
    std::replace(unixPath.begin(), unixPath.end(), L'\\', L'/');

    HelpReceiver help;
    std::wstring command = L"/bin/sh -c \"exec wine '" + unixPath + L"'\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION shell{};
    ASSERT_TRUE(
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &shell));
    CloseHandle(shell.hThread);
    CloseHandle(shell.hProcess);

    DWORD processId = 0;
    const HWND main = WaitForMainWindowOf(copy, processId);
    ASSERT_NE(main, nullptr) << "no window of the copy at " << Narrow(copy);
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
    EXPECT_EQ(AppSession::WindowText(main), L"Halvergast ");
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }));
    ASSERT_TRUE(TypeKey(VK_F1));
    EXPECT_TRUE(help.WaitForRequests(1)) << "F1 asked for no help";
    if (!help.Requests().empty()) ExpectRequests(help, 0, 1, main, kMainDialogTopic, HelpFileOf(copy));
    PostMessageW(GetDlgItem(main, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0) << "the copy still runs";
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
}

// What the window shows when it has opened.
struct OpenedWindow {
    std::wstring caption;
    RECT frame{};
    std::vector<ControlView> controls;
    int focus = 0;
};

OpenedWindow ReadOpenedWindow(const AppSession& app) {
    OpenedWindow view;
    view.caption = AppSession::WindowText(app.MainWindow());
    GetWindowRect(app.MainWindow(), &view.frame);
    view.controls = ReadControls(app.MainWindow());
    view.focus = GetDlgCtrlID(app.Focus());
    return view;
}

class CommandLine : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(CommandLine, IsIgnored) {
    OpenedWindow plain;
    {
        AppSession app;
        plain = ReadOpenedWindow(app);
    }
    AppSession app(ProgramPath(), GetParam());
    const OpenedWindow opened = ReadOpenedWindow(app);
    EXPECT_EQ(opened.caption, plain.caption);
    EXPECT_TRUE(EqualRect(&opened.frame, &plain.frame));
    EXPECT_EQ(opened.focus, plain.focus);
    ASSERT_EQ(opened.controls.size(), plain.controls.size());
    for (std::size_t i = 0; i < plain.controls.size(); ++i) {
        EXPECT_TRUE(opened.controls[i] == plain.controls[i])
            << "control " << i + 1 << ": " << Narrow(opened.controls[i].text) << " / "
            << Narrow(plain.controls[i].text);
    }
    EXPECT_TRUE(app.Popups().empty());
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine,
                         ::testing::Values(L"/?", L"--angle 30 100 200 300",
                                           L"\"C:\\no such folder\\loads.txt\" /p /dde",
                                           L"/Register /Unregserver -Embedding"));

// Ends any Help viewer that a test made Wine start, and fails the test.
struct NoViewerLeft {
    ~NoViewerLeft() {
        for (const DWORD viewer : ProcessesNamed(L"winhlp32.exe")) {
            ADD_FAILURE() << "winhlp32.exe runs, process " << viewer;
            if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, viewer)) {
                TerminateProcess(process, 1);
                CloseHandle(process);
            }
        }
    }
};

// How the Help engine fails.
struct HelpFailure {
    const char* name;
    bool engineRuns;  // a Help engine that refuses, or none that can start
};

void PrintTo(const HelpFailure& failure, std::ostream* out) { *out << failure.name; }

class FailingHelp : public ::testing::TestWithParam<HelpFailure> {};

TEST_P(FailingHelp, ShowsTheMessageAndTheWindowStays) {
    const NoViewerLeft noViewerLeft;
    ScratchFolder folder(L"nohelp");
    std::wstring program = ProgramPath();
    std::unique_ptr<HelpReceiver> refusing;
    if (GetParam().engineRuns) {
        refusing = std::make_unique<HelpReceiver>(HelpAnswer::Refuse);
    } else {
        // Without a Help engine window WinHelp starts the viewer,
        // winhlp32.exe, looked for first in the program's own folder: there
        // lies a file of that name that is no program.
        ASSERT_EQ(FindWindowW(L"MS_WINHELP", nullptr), nullptr);
        program = folder.AddProgramCopy(L"Parvolent.exe");
        ASSERT_FALSE(program.empty());
        ASSERT_TRUE(WriteFileText(folder.Add(L"winhlp32.exe"), "not a program\r\n"));
    }
    AppSession app(program);
    ASSERT_EQ(GetForegroundWindow(), app.MainWindow());
    app.SetText(IDC_GLOBAL_FX, L"12");

    ASSERT_TRUE(TypeKey(VK_F1));
    const DialogView message = app.WaitForPopup();
    ASSERT_NE(message.window, nullptr) << "no message";
    EXPECT_EQ(message.text, L"Failed to launch help.");
    EXPECT_EQ(message.caption, L"Parvolent");
    EXPECT_EQ(message.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(message.hasIcon);
    EXPECT_EQ(message.owner, app.MainWindow());
    EXPECT_FALSE(IsWindowEnabled(app.MainWindow()));
    CloseThePopup(app, message.window);

    // The window stays open, usable and unchanged.
    EXPECT_FALSE(app.HasExited());
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(app.MainWindow()) != FALSE; }));
    EXPECT_EQ(app.Text(IDC_GLOBAL_FX), L"12");
    EXPECT_EQ(app.Text(IDC_LOCAL_FX), L"");
    app.ClickButton(app.Control(IDCANCEL));
    EXPECT_TRUE(app.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Engine, FailingHelp,
                         ::testing::Values(HelpFailure{"Refuses", true}, HelpFailure{"CannotStart", false}),
                         [](const ::testing::TestParamInfo<HelpFailure>& failure) {
                             return std::string(failure.param.name);
                         });

}  // namespace
