/*
 * Builds whole test steps on top of AppSession: fill the fields, press Translate or a key, read
 * the results, and deal with dialogs that open. Because clicks and keys are only posted,
 * ClickTranslate, PressKey and WaitUntilClosed finish with Settle, which asks the probe for an
 * answer and so holds the test until the program has reached that request in its queue. The two
 * field arrays set the order in which input and result texts pair with controls.
 */
#include "dialog_driver.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "resource.h"

// Text i of an InputTexts belongs to field i here, so reordering this list would change what every
// test's inputs mean; the angle comes last, at index 6.
const std::array<int, 7> kInputFields = {
    IDC_GLOBAL_FX, IDC_GLOBAL_FY, IDC_GLOBAL_FZ, IDC_GLOBAL_MX, IDC_GLOBAL_MY, IDC_GLOBAL_MZ, IDC_LOCAL_X_ANGLE,
};
const std::array<int, 6> kResultFields = {
    IDC_LOCAL_FX, IDC_LOCAL_FY, IDC_LOCAL_FZ, IDC_LOCAL_MX, IDC_LOCAL_MY, IDC_LOCAL_MZ,
};

// The probe needs the thread id that `app_` finds on starting, so `app_` must be declared before
// `probe_` in the class: members are initialised in declaration order.
DialogDriver::DialogDriver(const std::wstring& program) : app_(program), probe_(app_.ThreadId()) {}

void DialogDriver::Settle() {
    // The probe answers when the program takes this request from its queue,
    // which holds posted messages in the order they were posted.
    if (probe_.Ask(app_.MainWindow(), kProbeResourceCounts, 0, 10000).empty()) {
        throw std::runtime_error("the program did not take its posted messages in time");
    }
}

void DialogDriver::SetInputs(const InputTexts& texts) const {
    for (std::size_t i = 0; i < kInputFields.size(); ++i) app_.SetText(kInputFields[i], texts[i]);
}

InputTexts DialogDriver::Inputs() const {
    InputTexts texts;
    for (std::size_t i = 0; i < kInputFields.size(); ++i) texts[i] = app_.Text(kInputFields[i]);
    return texts;
}

ResultTexts DialogDriver::Results() const {
    ResultTexts texts;
    for (std::size_t i = 0; i < kResultFields.size(); ++i) texts[i] = app_.Text(kResultFields[i]);
    return texts;
}

void DialogDriver::ClickTranslate() {
    app_.ClickButton(app_.Control(IDOK));
    Settle();
}

void DialogDriver::Translate(const InputTexts& texts) {
    // The texts are sent, not posted, so they are in place before the click is posted.
    SetInputs(texts);
    ClickTranslate();
}

bool DialogDriver::WaitForFocus(int id) const {
    const HWND control = app_.Control(id);
    return WaitUntil([&] { return app_.Focus() == control; }, 5000);
}

bool DialogDriver::FocusControl(int id) const {
    const HWND control = app_.Control(id);
    // Asks the dialog itself to move the focus, which also keeps its default button in step. TRUE
    // says that wParam is a window handle, not a direction.
    SendMessageW(app_.MainWindow(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    return WaitForFocus(id);
}

void DialogDriver::PressKey(UINT key) {
    // A message posted to a null window would land in the test's own thread queue and the key
    // would be lost silently.
    if (app_.Focus() == nullptr) throw std::runtime_error("no window of the program has the focus");
    app_.PressKey(key);
    Settle();
}

// Hidden dialogs are included, so an empty list also rules out one that exists but is not shown
// yet.
std::vector<HWND> DialogDriver::OpenDialogs() const { return app_.Popups(Visibility::ShownOrHidden); }

HWND DialogDriver::WaitForDialog() const {
    HWND dialog = nullptr;
    WaitUntil([&] {
        for (HWND window : OpenDialogs()) {
            if (IsWindowVisible(window)) dialog = window;
        }
        return dialog != nullptr;
    });
    return dialog;
}

bool DialogDriver::WaitUntilClosed(HWND dialog) {
    // The main window is enabled again unless another dialog has come.
    const bool closed =
        WaitUntil([&] { return !IsWindow(dialog) && (IsWindowEnabled(app_.MainWindow()) || !OpenDialogs().empty()); });
    Settle();
    return closed;
}

bool DialogDriver::ClickOk(HWND dialog) {
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    return WaitUntilClosed(dialog);
}

Selection DialogDriver::GetSelection(int id) const {
    // The result packs both ends, which suffices below 65536 characters;
    // pointers in wParam and lParam would not reach another process.
    const auto packed = static_cast<DWORD>(SendMessageW(app_.Control(id), EM_GETSEL, 0, 0));
    // The low word is the start and the high word the end: 0x00020001 gives {1, 2}.
    return {LOWORD(packed), HIWORD(packed)};
}

void DialogDriver::SetSelection(int id, Selection selection) const {
    SendMessageW(app_.Control(id), EM_SETSEL, static_cast<WPARAM>(selection.start), selection.end);
}

std::wstring Padded(const std::wstring& text) {
    // "100.0" gets 4 blanks, while "123456789.1" stays as it is. The size test also keeps the
    // unsigned subtraction from wrapping round.
    return text.size() >= 9 ? text : text + std::wstring(9 - text.size(), L' ');
}

std::string Printable(const std::wstring& text) {
    const auto escape = [](const std::wstring& part) {
        std::string out;
        for (const wchar_t c : part) {
            if (c >= 0x20 && c < 0x7F) {
                out += static_cast<char>(c);
            } else {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
                out += code;
            }
        }
        return out;
    };
    // Longer texts show their length and both ends; from 41 characters on, the two pieces of 12
    // cannot overlap.
    if (text.size() <= 40) return "\"" + escape(text) + "\"";
    return std::to_string(text.size()) + " characters \"" + escape(text.substr(0, 12)) + "..." +
           escape(text.substr(text.size() - 12)) + "\"";
}
