// The main dialog's behaviour through its window: how Translate is reached,
// what it shows, how the window closes, what a second Translate reads, that
// fields whose text does not change are left alone, and where the keys move
// the focus.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "clipboard_text.h"
#include "dialog_driver.h"
#include "resource.h"
#include "user_input.h"

namespace {

ResultTexts PaddedResults(const ResultTexts& texts) {
    ResultTexts padded;
    for (std::size_t i = 0; i < texts.size(); ++i) padded[i] = Padded(texts[i]);
    return padded;
}

TEST(MainDialog, OpensWithZerosAndTranslatesThemOnEnter) {
    DialogDriver ui;
    EXPECT_EQ(ui.Inputs(), (InputTexts{L"0", L"0", L"0", L"0", L"0", L"0", L"0"}));
    EXPECT_EQ(ui.Results(), ResultTexts{});
    EXPECT_EQ(ui.Focus(), ui.Control(IDOK));

    ui.PressKey(VK_RETURN);
    EXPECT_TRUE(ui.OpenDialogs().empty());
    EXPECT_EQ(ui.Inputs(), (InputTexts{L"0", L"0", L"0", L"0", L"0", L"0", L"0"}));
    EXPECT_EQ(ui.Results(), PaddedResults({L"0.0", L"0.0", L"0.0", L"0.0", L"0.0", L"0.0"}));
    EXPECT_FALSE(ui.HasExited());
}

// Each way of asking for Translate, with a new global Fx each time: local Fx
// shows it, the window stays open and the focus stays where it was (a click
// puts it on the button).
TEST(MainDialog, TranslatesOnClickAndOnEnterInEveryKindOfField) {
    struct Trigger {
        const char* name;
        int focus;   // the control that has the focus when Enter is pressed
        bool click;  // a click on Translate instead of Enter
    };
    const Trigger triggers[] = {
        {"click on Translate", IDOK, true},
        {"Enter on Translate", IDOK, false},
        {"Enter in global Fx", IDC_GLOBAL_FX, false},
        {"Enter in global My", IDC_GLOBAL_MY, false},
        {"Enter in the angle field", IDC_LOCAL_X_ANGLE, false},
        {"Enter in read-only local Fx", IDC_LOCAL_FX, false},
        {"Enter in read-only local Mz", IDC_LOCAL_MZ, false},
    };
    DialogDriver ui;
    int fx = 0;
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        const std::wstring value = std::to_wstring(++fx);
        ui.SetText(IDC_GLOBAL_FX, value);
        if (t.click) {
            ui.ClickTranslate();
        } else {
            ASSERT_TRUE(ui.FocusControl(t.focus));
            ui.PressKey(VK_RETURN);
        }
        EXPECT_TRUE(ui.OpenDialogs().empty());
        EXPECT_EQ(ui.Text(IDC_LOCAL_FX), Padded(value + L".0"));
        EXPECT_EQ(ui.Focus(), ui.Control(t.focus));
        EXPECT_FALSE(ui.HasExited());
    }
}

// The worked example, global (100, 200, 300, 10, 20, 30), at each angle.
TEST(MainDialog, TranslatesTheWorkedExampleAtEachAngle) {
    struct Case {
        const wchar_t* angle;
        ResultTexts results;  // local Fx, Fy, Fz, Mx, My, Mz without trailing blanks
    };
    const Case cases[] = {
        {L"0", {L"100.0", L"-300.0", L"200.0", L"10.0", L"-30.0", L"20.0"}},
        {L"30", {L"-63.4", L"-309.8", L"200.0", L"-6.3", L"-31.0", L"20.0"}},
        {L"45", {L"-141.4", L"-282.8", L"200.0", L"-14.1", L"-28.3", L"20.0"}},
        {L"90", {L"-300.0", L"-100.0", L"200.0", L"-30.0", L"-10.0", L"20.0"}},
        {L"180", {L"-100.0", L"300.0", L"200.0", L"-10.0", L"30.0", L"20.0"}},
        {L"270", {L"300.0", L"100.0", L"200.0", L"30.0", L"10.0", L"20.0"}},
        {L"-45", {L"282.8", L"-141.4", L"200.0", L"28.3", L"-14.1", L"20.0"}},
    };
    DialogDriver ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(Printable(c.angle));
        const InputTexts inputs{L"100", L"200", L"300", L"10", L"20", L"30", c.angle};
        ui.Translate(inputs);
        EXPECT_TRUE(ui.OpenDialogs().empty());
        EXPECT_EQ(ui.Results(), PaddedResults(c.results));
        EXPECT_EQ(ui.Inputs(), inputs);
    }
}

// Every way out ends the program at once, without reading the fields: an
// invalid number in a field brings no message.
TEST(MainDialog, ClosesWithoutReadingTheFields) {
    struct Closer {
        const char* name;
        std::function<void(DialogDriver&)> close;
    };
    const Closer closers[] = {
        {"Enter while E x i t has the focus",
         [](DialogDriver& ui) {
             ASSERT_TRUE(ui.FocusControl(IDCANCEL));
             ui.PostKey(VK_RETURN);
         }},
        {"click on E x i t", [](DialogDriver& ui) { ui.PostClick(IDCANCEL); }},
        {"Esc in a field",
         [](DialogDriver& ui) {
             ASSERT_TRUE(ui.FocusControl(IDC_GLOBAL_FY));
             ui.PostKey(VK_ESCAPE);
         }},
        {"the close box", [](DialogDriver& ui) { ui.PostSysCommand(SC_CLOSE); }},
        {"Alt+F4",
         [](DialogDriver& ui) {
             ASSERT_TRUE(ui.FocusControl(IDC_GLOBAL_FX));
             ui.PostKey(VK_F4, KeyContext::AltHeld);
         }},
    };
    for (const Closer& c : closers) {
        SCOPED_TRACE(c.name);
        DialogDriver ui;
        ui.SetText(IDC_GLOBAL_FY, L"abc");
        ui.SetText(IDC_LOCAL_X_ANGLE, L"");
        c.close(ui);
        EXPECT_TRUE(ui.WaitForExit(10000));
    }
}

// The second Translate reads the texts the first one wrote. With at most 15
// significant digits typed, nothing changes.
TEST(MainDialog, TranslatingTwiceGivesTheSameFieldsAndResults) {
    struct Case {
        InputTexts typed;
        InputTexts shown;  // after the first Translate
    };
    const Case cases[] = {
        {{L"100", L"200", L"300", L"10", L"20", L"30", L"30"}, {L"100", L"200", L"300", L"10", L"20", L"30", L"30"}},
        {{L"123456789012345", L"-0.000123456789012345", L"1e-5", L"1E21", L"-0", L"0.1", L"33.3333333333333"},
         {L"123456789012345", L"-0.000123456789012345", L"1e-005", L"1e+021", L"-0", L"0.1", L"33.3333333333333"}},
        {{L" 2.50 ", L"+7", L"1.5e2xyz", L"-3.25", L"0.05", L"-1234.5678", L"-123.456"},
         {L"2.5", L"7", L"150", L"-3.25", L"0.05", L"-1234.5678", L"-123.456"}},
    };
    DialogDriver ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(Printable(c.typed[0]));
        ui.Translate(c.typed);
        ASSERT_TRUE(ui.OpenDialogs().empty());
        EXPECT_EQ(ui.Inputs(), c.shown);
        const ResultTexts first = ui.Results();

        ui.ClickTranslate();
        EXPECT_EQ(ui.Inputs(), c.shown);
        EXPECT_EQ(ui.Results(), first);
    }
}

// An input with more than 15 significant digits is used in full once, shown
// with 15, and the second Translate reads what is shown.
TEST(MainDialog, TranslatingTwiceReadsTheShownFifteenDigits) {
    DialogDriver ui;
    ui.Translate({L"0.04999999999999999", L"123456789.123456789", L"0", L"0", L"0", L"0", L"0"});
    ASSERT_TRUE(ui.OpenDialogs().empty());
    EXPECT_EQ(ui.Text(IDC_GLOBAL_FX), L"0.05");
    EXPECT_EQ(ui.Text(IDC_GLOBAL_FY), L"123456789.123457");
    EXPECT_EQ(ui.Text(IDC_LOCAL_FX), Padded(L"0.0"));
    EXPECT_EQ(ui.Text(IDC_LOCAL_FZ), Padded(L"123456789.1"));

    ui.ClickTranslate();
    EXPECT_EQ(ui.Text(IDC_GLOBAL_FX), L"0.05");
    EXPECT_EQ(ui.Text(IDC_LOCAL_FX), Padded(L"0.1"));
    EXPECT_EQ(ui.Text(IDC_LOCAL_FZ), Padded(L"123456789.1"));
}

// Translate writes a field only when its text changes: a field that already
// shows the new text keeps its selection and its modified mark (which any
// rewrite clears), whether it has the focus, is an input or a result.
TEST(MainDialog, LeavesFieldsAloneWhoseTextStaysTheSame) {
    struct Case {
        const char* name;
        int field;
        const wchar_t* typed;  // typed before the Translate; null: left as shown
        bool rewritten;
    };
    const Case cases[] = {
        {"the focused angle field", IDC_LOCAL_X_ANGLE, nullptr, false},
        {"global Fx", IDC_GLOBAL_FX, nullptr, false},
        {"read-only local Fy", IDC_LOCAL_FY, nullptr, false},
        {"read-only local Mz", IDC_LOCAL_MZ, nullptr, false},
        {"global Mz typed as 30.0", IDC_GLOBAL_MZ, L"30.0", true},
    };
    DialogDriver ui;
    ui.Translate({L"100", L"200", L"300", L"10", L"20", L"30", L"30"});
    ASSERT_TRUE(ui.OpenDialogs().empty());
    ASSERT_TRUE(ui.FocusControl(IDC_LOCAL_X_ANGLE));

    const Selection selection{1, 2};
    for (const Case& c : cases) {
        if (c.typed != nullptr) ui.SetText(c.field, c.typed);
        ui.SetSelection(c.field, selection);
        SendMessageW(ui.Control(c.field), EM_SETMODIFY, TRUE, 0);
    }
    ui.PressKey(VK_RETURN);
    ASSERT_TRUE(ui.OpenDialogs().empty());
    ASSERT_EQ(ui.Focus(), ui.Control(IDC_LOCAL_X_ANGLE));
    EXPECT_EQ(ui.Text(IDC_GLOBAL_MZ), L"30");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool modified = SendMessageW(ui.Control(c.field), EM_GETMODIFY, 0, 0) != 0;
        EXPECT_EQ(modified, !c.rewritten);
        if (!c.rewritten) {
            EXPECT_EQ(ui.GetSelection(c.field), selection);
        }
    }
}

// Keys move the focus: Tab and Shift+Tab round the tab stops, and the result
// fields take the focus but no typing. Typed through the system's input
// queue (TypeKey), as a hand types.

// The 15 tab stops in the order Tab visits them, from "Translate".
const int kTabStops[] = {IDOK,          IDCANCEL,          IDC_GLOBAL_FX, IDC_GLOBAL_FZ, IDC_GLOBAL_MX,
                         IDC_GLOBAL_MZ, IDC_LOCAL_X_ANGLE, IDC_LOCAL_FX,  IDC_LOCAL_FY,  IDC_LOCAL_MX,
                         IDC_LOCAL_MY,  IDC_GLOBAL_FY,     IDC_GLOBAL_MY, IDC_LOCAL_FZ,  IDC_LOCAL_MZ};

std::string FocusName(const DialogDriver& ui) {
    const HWND focus = ui.Focus();
    return focus == nullptr ? "nothing" : "control " + std::to_string(GetDlgCtrlID(focus));
}

TEST(MainWindowKeyboard, TabVisitsTheFifteenStopsInOrderBothWays) {
    DialogDriver ui;
    ASSERT_EQ(GetForegroundWindow(), ui.Main());
    ASSERT_EQ(GetDlgCtrlID(ui.Focus()), IDOK);
    const std::size_t count = std::size(kTabStops);
    // Forward from "Translate", and from local Mz round to "Translate".
    for (std::size_t step = 1; step <= count; ++step) {
        const int expected = kTabStops[step % count];
        ASSERT_TRUE(TypeKey(VK_TAB));
        EXPECT_TRUE(ui.WaitForFocus(expected))
            << "Tab " << step << ": expected control " << expected << ", focus on " << FocusName(ui);
    }
    // Backward: Shift+Tab on "Translate" goes to local Mz, and so on round.
    for (std::size_t step = 1; step <= count; ++step) {
        const int expected = kTabStops[(count - step) % count];
        ASSERT_TRUE(TypeKey(VK_TAB, {VK_SHIFT}));
        EXPECT_TRUE(ui.WaitForFocus(expected))
            << "Shift+Tab " << step << ": expected control " << expected << ", focus on " << FocusName(ui);
    }
}

// One way of changing a field's text, applied to the focused field.
struct EditAttempt {
    const char* name;
    std::function<bool(HWND field)> apply;
};

const EditAttempt kEditAttempts[] = {
    {"types a letter", [](HWND) { return TypeKey('X'); }},
    {"types a digit", [](HWND) { return TypeKey('7'); }},
    {"Backspace", [](HWND) { return TypeKey(VK_BACK); }},
    {"Delete", [](HWND) { return TypeKey(VK_DELETE); }},
    {"Ctrl+V", [](HWND) { return TypeKey('V', {VK_CONTROL}); }},
    {"Shift+Insert", [](HWND) { return TypeKey(VK_INSERT, {VK_SHIFT}); }},
    {"a character message", [](HWND field) { return PostMessageW(field, WM_CHAR, L'5', 1) != FALSE; }},
    {"a paste message", [](HWND field) { return PostMessageW(field, WM_PASTE, 0, 0) != FALSE; }},
};

TEST(MainWindowKeyboard, ResultFieldsTakeTheFocusButNoTyping) {
    DialogDriver ui;
    ASSERT_EQ(GetForegroundWindow(), ui.Main());
    ASSERT_TRUE(PutTextOnClipboard(L"999"));
    const std::wstring shown = L"12.5";
    for (const EditAttempt& attempt : kEditAttempts) {
        SCOPED_TRACE(attempt.name);
        // On an input field, every attempt changes the text.
        ui.SetText(IDC_GLOBAL_MZ, shown);
        ui.FocusControl(IDC_GLOBAL_MZ);
        ASSERT_TRUE(attempt.apply(ui.Control(IDC_GLOBAL_MZ)));
        EXPECT_TRUE(WaitUntil([&] { return ui.Text(IDC_GLOBAL_MZ) != shown; })) << "an input field did not change";

        for (const int id : kResultFields) {
            SCOPED_TRACE("result field " + std::to_string(id));
            const HWND field = ui.Control(id);
            ui.SetText(id, shown);
            ui.FocusControl(id);
            ASSERT_EQ(ui.Focus(), field) << "a result field does not take the focus";
            ASSERT_TRUE(attempt.apply(field));
            // Tab after the attempt: once the focus has moved on, the
            // attempt and the characters it made have been handled.
            ASSERT_TRUE(TypeKey(VK_TAB));
            ASSERT_TRUE(WaitUntil([&] { return ui.Focus() != field; }));
            EXPECT_EQ(ui.Text(id), shown);
        }
    }
}

}  // namespace
