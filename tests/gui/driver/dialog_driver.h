// DialogDriver: the one object through which the behaviour tests drive a
// running Parvolent.exe.
//
// It owns an AppSession and a probe inside the program, so that a test waits
// for the program rather than for the clock: Settle() returns once the
// program has taken every message posted to it before the call. After a
// posted click and Settle(), "the Translate has run" and "no message box
// came" are facts to check, not guesses. Steps named Post... only post and
// do not settle: the program may open a modal box or end on them.
//
//   DialogDriver ui;
//   ui.Translate({L"100", L"200", L"300", L"10", L"20", L"30", L"30"});
//   EXPECT_EQ(ui.Results()[0], Padded(L"-63.4"));
//   EXPECT_EQ(ui.Text(IDC_GLOBAL_FX), L"100");
//
// Below the class: how a result field pads its text, and texts for a
// test's trace.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app_session.h"
#include "layout_reader.h"
#include "probe_client.h"
#include "screen_pixels.h"

// The seven number fields in the order the dialog reads them: global Fx,
// Fy, Fz, Mx, My, Mz, then the angle.
extern const std::array<int, 7> kInputFields;
// The six result fields: local Fx, Fy, Fz, Mx, My, Mz.
extern const std::array<int, 6> kResultFields;

using InputTexts = std::array<std::wstring, 7>;
using ResultTexts = std::array<std::wstring, 6>;

// The selection of an edit control: first character and one past the last.
struct Selection {
    int start = 0;
    int end = 0;
    bool operator==(const Selection& other) const { return start == other.start && end == other.end; }
};

// For test messages: "(start, end)".
inline void PrintTo(const Selection& selection, std::ostream* out) {
    *out << "(" << selection.start << ", " << selection.end << ")";
}

class DialogDriver {
public:
    // Starts `program` and hooks the probe into its window thread.
    explicit DialogDriver(const std::wstring& program = ProgramPath());

    ProbeClient& Probe() { return probe_; }
    HWND Main() const { return app_.MainWindow(); }
    HANDLE Process() const { return app_.Process(); }
    DWORD ProcessId() const { return app_.ProcessId(); }

    // The control `id` of the main window.
    HWND Control(int id) const { return app_.Control(id); }
    // The text control `id` shows.
    std::wstring Text(int id) const { return app_.Text(id); }
    // Replaces control `id`'s text (WM_SETTEXT), as typing would.
    void SetText(int id, const std::wstring& text) const { app_.SetText(id, text); }
    // The window of the program that has the keyboard focus, or null.
    HWND Focus() const { return app_.Focus(); }
    // Waits until control `id` of the main window has the focus; returns
    // whether it came within 5 s.
    bool WaitForFocus(int id) const;

    // Waits until the program has taken every message posted to it before
    // this call, in its dialog's loop or in a nested one (a message box's).
    // Throws if the program does not answer within the deadline.
    void Settle();

    // Types the seven input texts (WM_SETTEXT), in kInputFields order.
    void SetInputs(const InputTexts& texts) const;
    InputTexts Inputs() const;
    ResultTexts Results() const;

    // Clicks Translate (a posted BM_CLICK, as the mouse does) and settles.
    void ClickTranslate();
    // Types the seven inputs, clicks Translate and settles.
    void Translate(const InputTexts& texts);
    // Moves the focus to control `id` as Tab would (WM_NEXTDLGCTL) and
    // waits until it is there; returns whether it arrived.
    bool FocusControl(int id) const;
    // Posts a key press to the focused window and settles.
    void PressKey(UINT key);
    // Posts a key press to the focused window (see AppSession::PressKey).
    void PostKey(UINT key, KeyContext context = KeyContext::Plain) const { app_.PressKey(key, context); }
    // Posts a click (BM_CLICK) on button `id` of the main window.
    void PostClick(int id) const { app_.ClickButton(app_.Control(id)); }
    // Posts WM_SYSCOMMAND `command` to the main window.
    void PostSysCommand(WPARAM command) const { app_.PostSysCommand(command); }

    // Whether a popup menu of the program is shown.
    bool PopupMenuIsOpen() const { return app_.PopupMenuIsOpen(); }

    // Whether the program has ended; waits up to `timeoutMs` for it to end.
    bool HasExited() const { return app_.HasExited(); }
    bool WaitForExit(DWORD timeoutMs = 10000) const { return app_.WaitForExit(timeoutMs); }

    // Dialog windows of the program other than the main window, shown or
    // still being created.
    std::vector<HWND> OpenDialogs() const;
    // Waits for a dialog window (message box, About box) to be shown and
    // returns it, or null after the deadline.
    HWND WaitForDialog() const;
    // Waits until `dialog` is gone and the main window is enabled again (or
    // another dialog is open), then settles; returns whether that happened
    // in time.
    bool WaitUntilClosed(HWND dialog);
    // Clicks the OK button of `dialog` and waits until it is closed.
    bool ClickOk(HWND dialog);

    Selection GetSelection(int id) const;
    void SetSelection(int id, Selection selection) const;

private:
    AppSession app_;
    ProbeClient probe_;
};

// A result text as a result field shows it: `text` with blanks appended up
// to nine characters.
std::wstring Padded(const std::wstring& text);

// `text` for a test's trace: ASCII as it is, other characters as \uXXXX,
// and a long text shortened to its length, head and tail.
std::string Printable(const std::wstring& text);
