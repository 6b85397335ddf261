#include "app_session.h"

#include <stdexcept>
#include <string>

namespace {

std::wstring Widen(const char* narrow) {
    std::wstring wide;
    for (const char* p = narrow; *p != '\0'; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return wide;
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

struct EnumContext {
    DWORD processId;
    Visibility visibility;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM lParam) {
    auto* context = reinterpret_cast<EnumContext*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == context->processId &&
        (context->visibility == Visibility::ShownOrHidden || IsWindowVisible(window))) {
        context->windows.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId, Visibility visibility = Visibility::ShownOnly) {
    EnumContext context{processId, visibility, {}};
    EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&context));
    return context.windows;
}

// Why no window of the program could appear on the screen, or empty when
// one can: the X display that Wine draws on is not named, or cannot be
// reached (then Wine cannot create any window, ours neither).
std::string MissingDisplay() {
    wchar_t display[256] = L"";
    const DWORD length = GetEnvironmentVariableW(L"DISPLAY", display, 256);
    if (length == 0 || length >= 256) {
        return "no X display: DISPLAY is not set; run the GUI tests on one, e.g. under xvfb-run (scripts/test)";
    }
    const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (probe == nullptr) {
        std::string name;
        for (const wchar_t* p = display; *p != L'\0'; ++p) name += *p < 0x80 ? static_cast<char>(*p) : '?';
        return "no X display: cannot open a window on DISPLAY=" + name + "; is its X server running?";
    }
    DestroyWindow(probe);
    return {};
}

}  // namespace

std::wstring WindowsPath(const char* buildPath) {
    std::wstring path = Widen(buildPath);
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return buildPath[0] == '/' ? L"Z:" + path : path;
}

std::wstring ProgramPath() { return WindowsPath(PARVOLENT_EXE_PATH); }

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(20);
    }
}

AppSession::AppSession(const std::wstring& program, const std::wstring& arguments) {
    // Checked once: without a display every start would wait in vain.
    static const std::string missingDisplay = MissingDisplay();
    if (!missingDisplay.empty()) throw std::runtime_error(missingDisplay);
    std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
        throw std::runtime_error("cannot start the program");
    }
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
    WaitForInputIdle(process_, 10000);
    WaitUntil([&] {
        for (HWND window : TopLevelWindowsOf(processId_)) {
            if (ClassName(window) == L"#32770" && GetWindow(window, GW_OWNER) == nullptr) main_ = window;
        }
        return main_ != nullptr && Focus() != nullptr;
    });
    if (main_ == nullptr) throw std::runtime_error("the main window did not appear");
    threadId_ = GetWindowThreadProcessId(main_, nullptr);
}

AppSession::~AppSession() {
    if (!HasExited()) {
        TerminateProcess(process_, 1);
        WaitForExit(5000);
    }
    CloseHandle(process_);
}

HWND AppSession::Control(int id, HWND dialog) const { return GetDlgItem(dialog != nullptr ? dialog : main_, id); }

std::wstring AppSession::WindowText(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring AppSession::Text(int id) const { return WindowText(Control(id)); }

void AppSession::SetText(int id, const std::wstring& text) const {
    SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND AppSession::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = threadId_ != 0 ? threadId_ : GetWindowThreadProcessId(main_, nullptr);
    if (!GetGUIThreadInfo(thread, &info)) return nullptr;
    return info.hwndFocus;
}

void AppSession::PressKey(UINT key, KeyContext context) const {
    const HWND target = Focus();
    if (context == KeyContext::AltHeld) {
        // Bit 29 is the context code: the key went down with Alt held.
        PostMessageW(target, WM_SYSKEYDOWN, key, static_cast<LPARAM>(0x20000001u));
        PostMessageW(target, WM_SYSKEYUP, key, static_cast<LPARAM>(0xE0000001u));
    } else {
        PostMessageW(target, WM_KEYDOWN, key, 1);
        PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
}

void AppSession::PostSysCommand(WPARAM command) const { PostMessageW(main_, WM_SYSCOMMAND, command, 0); }

void AppSession::ClickButton(HWND button) const { PostMessageW(button, BM_CLICK, 0, 0); }

std::vector<HWND> AppSession::Popups(Visibility visibility) const {
    std::vector<HWND> popups;
    for (HWND window : TopLevelWindowsOf(processId_, visibility)) {
        if (window != main_ && ClassName(window) == L"#32770") popups.push_back(window);
    }
    return popups;
}

DialogView AppSession::Describe(HWND window) {
    DialogView view;
    view.window = window;
    view.caption = WindowText(window);
    view.owner = GetWindow(window, GW_OWNER);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring className = ClassName(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (_wcsicmp(className.c_str(), L"Button") == 0 && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) {
            view.buttons.push_back(WindowText(child));
        } else if (_wcsicmp(className.c_str(), L"Static") == 0) {
            if ((style & SS_TYPEMASK) == SS_ICON) view.hasIcon = true;
            if (GetDlgCtrlID(child) == 0xFFFF) view.text = WindowText(child);
        }
    }
    return view;
}

DialogView AppSession::WaitForPopup(DWORD timeoutMs) const {
    HWND popup = nullptr;
    WaitUntil(
        [&] {
            const std::vector<HWND> popups = Popups();
            popup = popups.empty() ? nullptr : popups.front();
            return popup != nullptr;
        },
        timeoutMs);
    return popup != nullptr ? Describe(popup) : DialogView{};
}

bool AppSession::PopupMenuIsOpen() const {
    for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu != nullptr;
         menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
        DWORD processId = 0;
        GetWindowThreadProcessId(menu, &processId);
        if (processId == processId_ && IsWindowVisible(menu)) return true;
    }
    return false;
}

bool AppSession::WaitForExit(DWORD timeoutMs) const {
    return WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
}
