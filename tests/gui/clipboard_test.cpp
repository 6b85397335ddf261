// The clipboard in the main window: a spreadsheet row pasted into a number
// field fills the fields from there on, or is refused whole with a message;
// a text without a tab pastes as any text does; the six results go to the
// clipboard as one tab-separated row. Pastes and keys come through the
// system's input (TypeKey) and the fields' context menus, as a hand gives
// them; the probe counts the beeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "clipboard_text.h"
#include "dialog_driver.h"
#include "resource.h"
#include "user_input.h"

namespace {

// How many times the program has beeped since the first call, which starts
// the count; -1 if the probe could not count.
int Beeps(DialogDriver& ui) {
    const std::wstring answer = ui.Probe().Ask(ui.Main(), kProbeBeepCount);
    return !answer.empty() && answer.find_first_not_of(L"0123456789") == std::wstring::npos ? std::stoi(answer) : -1;
}

// What every field holds before each paste.
const InputTexts kBefore{L"1", L"2", L"3", L"4", L"5", L"6", L"7"};

// The centre of `window` in screen coordinates, packed as WM_CONTEXTMENU
// carries it.
LPARAM CentreOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Opens `field`'s context menu as a right click does and picks the item
// whose mnemonic letter is `letter`.
bool ChooseFromContextMenu(DialogDriver& ui, HWND field, UINT letter) {
    PostMessageW(field, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(field), CentreOf(field));
    if (!WaitUntil([&] { return ui.PopupMenuIsOpen(); }, 5000)) {
        ADD_FAILURE() << "no context menu opened";
        return false;
    }
    return TypeKey(letter);
}

// One way of pasting into the focused number field.
struct PasteWay {
    const char* name;
    std::function<bool(DialogDriver&, HWND field)> paste;
};

const PasteWay kPasteWays[] = {
    {"Ctrl+V", [](DialogDriver&, HWND) { return TypeKey('V', {VK_CONTROL}); }},
    {"Shift+Insert", [](DialogDriver&, HWND) { return TypeKey(VK_INSERT, {VK_SHIFT}); }},
    {"Paste in the context menu", [](DialogDriver& ui, HWND field) { return ChooseFromContextMenu(ui, field, 'P'); }},
    {"a paste message", [](DialogDriver&, HWND field) { return PostMessageW(field, WM_PASTE, 0, 0) != FALSE; }},
};

const PasteWay& kCtrlV = kPasteWays[0];

struct PasteCase {
    const char* name;
    std::wstring clipboard;
    int field;               // pasted into
    InputTexts after;        // every number field afterwards
    const wchar_t* message;  // the refusal shown, or null
};

const wchar_t kNotANumberAdvice[] =
    L"\n\nNothing was pasted. Copy a row of numbers only, with a full stop or a comma as decimal mark and no "
    L"thousands separators, or type the values into their fields.";

// clang-format off
std::vector<PasteCase> PasteCases() {
    return {
        {"six loads into Fx", L"100\t200\t300\t10\t20\t30\r\n", IDC_GLOBAL_FX,
         {L"100", L"200", L"300", L"10", L"20", L"30", L"7"}, nullptr},
        {"six loads and the angle into Fx", L"100\t200\t300\t10\t20\t30\t30\r\n", IDC_GLOBAL_FX,
         {L"100", L"200", L"300", L"10", L"20", L"30", L"30"}, nullptr},
        {"three cells into Mx, shown as typed numbers are after a Translate", L"-10\t20.50\t+3e1", IDC_GLOBAL_MX,
         {L"1", L"2", L"3", L"-10", L"20.5", L"30", L"7"}, nullptr},
        {"decimal commas into Fy", L"-63,4\t1,50\t0,25\t12,5\n", IDC_GLOBAL_FY,
         {L"1", L"-63.4", L"1.5", L"0.25", L"12.5", L"6", L"7"}, nullptr},
        {"a comma that a thousands separator may have written, in a decimal-comma row", L"12,5\t1,523", IDC_GLOBAL_FX,
         {L"12.5", L"1.523", L"3", L"4", L"5", L"6", L"7"}, nullptr},
        {"Mz and the angle", L"12.5\t45", IDC_GLOBAL_MZ,
         {L"1", L"2", L"3", L"4", L"5", L"12.5", L"45"}, nullptr},
        {"the number text form", L"123456789.123456789\t1e21\t0.00001\t-0", IDC_GLOBAL_FX,
         {L"123456789.123457", L"1e+021", L"1e-005", L"-0", L"5", L"6", L"7"}, nullptr},
        {"a cell that is not a number", L"100\tabc\t300\r\n", IDC_GLOBAL_FX, kBefore,
         L"The clipboard holds a row of 3 cells, and cell 2 (\"abc\", for Fy) is not a number."},
        {"a cell with a unit", L"100\t200\t12 kN", IDC_GLOBAL_FY, kBefore,
         L"The clipboard holds a row of 3 cells, and cell 3 (\"12 kN\", for Mx) is not a number."},
        {"an empty cell", L"100\t\t300", IDC_GLOBAL_FX, kBefore,
         L"The clipboard holds a row of 3 cells, and cell 2 (\"\", for Fy) is empty."},
        {"a comma that a thousands separator may have written", L"1,523\t2", IDC_GLOBAL_FX, kBefore,
         L"The clipboard holds a row of 2 cells, and cell 1 (\"1,523\", for Fx) may be 1523 written with a thousands "
         L"separator or 1.523 written with a decimal comma.\n\nNothing was pasted. Show the numbers without "
         L"thousands separators, or with other than three decimals, and copy the row again, or type the values into "
         L"their fields."},
        {"a full stop that a thousands separator may have written", L"100.000\t200.000\t300.000", IDC_GLOBAL_FY,
         kBefore,
         L"The clipboard holds a row of 3 cells, and cell 1 (\"100.000\", for Fy) may be 100000 written with a "
         L"thousands separator or 100.000 written with a decimal point.\n\nNothing was pasted. Show the numbers "
         L"without thousands separators, or with other than three decimals, and copy the row again, or type the "
         L"values into their fields."},
        {"a full stop that a thousands separator may have written, in a row with a sure one",
         L"1.523\t-2.5", IDC_GLOBAL_MY, {L"1", L"2", L"3", L"4", L"1.523", L"-2.5", L"7"}, nullptr},
        {"seven cells into Fy", L"100\t200\t300\t10\t20\t30\t30\r\n", IDC_GLOBAL_FY, kBefore,
         L"The clipboard holds a row of 7 cells, but from Fy on there are only 6 fields: Fy, Fz, Mx, My, Mz and the "
         L"angle.\n\nNothing was pasted. Paste the row into Fx, or copy at most 6 cells."},
        {"a row into the angle", L"30\t45", IDC_LOCAL_X_ANGLE, kBefore,
         L"The clipboard holds a row of 2 cells, but from the angle on there is only 1 field: the angle.\n\n"
         L"Nothing was pasted. Paste the row into Mz or a field before it, or copy at most 1 cell."},
        {"two rows", L"1\t2\r\n3\t4\r\n", IDC_GLOBAL_FX, kBefore,
         L"The clipboard holds 2 lines of cells separated by tabs.\n\nNothing was pasted. Copy one row of the "
         L"spreadsheet only."},
        // Without a tab the field pastes the text itself, over its selection.
        {"one number", L"42", IDC_GLOBAL_FY, {L"1", L"42", L"3", L"4", L"5", L"6", L"7"}, nullptr},
        {"one text", L"12abc", IDC_LOCAL_X_ANGLE, {L"1", L"2", L"3", L"4", L"5", L"6", L"12abc"}, nullptr},
    };
}
// clang-format on

// The whole message of a case: a cell's refusal ends with the same advice.
std::wstring FullMessage(const wchar_t* message) {
    const std::wstring text = message;
    return text.find(L"\n\n") == std::wstring::npos ? text + kNotANumberAdvice : text;
}

// Pastes `c.clipboard` into `c.field` the way `way` does, with every field
// at kBefore and the field's whole text selected, and checks the fields
// and the message; the message box is closed afterwards.
void ExpectPaste(DialogDriver& ui, const PasteWay& way, const PasteCase& c) {
    ui.SetInputs(kBefore);
    ASSERT_TRUE(PutTextOnClipboard(c.clipboard));
    ASSERT_TRUE(ui.FocusControl(c.field));  // selects the field's whole text
    ASSERT_TRUE(way.paste(ui, ui.Control(c.field)));
    if (c.message == nullptr) {
        EXPECT_TRUE(WaitUntil([&] { return ui.Inputs() == c.after; }, 5000));
        EXPECT_EQ(ui.Inputs(), c.after);
        EXPECT_TRUE(ui.OpenDialogs().empty());
    } else {
        const HWND box = ui.WaitForDialog();
        ASSERT_NE(box, nullptr) << "no message";
        const DialogView view = AppSession::Describe(box);
        EXPECT_EQ(view.caption, L"Parvolent");
        EXPECT_EQ(view.text, FullMessage(c.message));
        EXPECT_EQ(view.buttons, std::vector<std::wstring>{L"OK"});
        EXPECT_TRUE(view.hasIcon);
        EXPECT_EQ(view.owner, ui.Main());
        EXPECT_EQ(ui.Inputs(), kBefore) << "a refused row changed a field";
        ASSERT_TRUE(ui.ClickOk(box));
        EXPECT_TRUE(ui.OpenDialogs().empty()) << "a second message";
        EXPECT_EQ(ui.Inputs(), kBefore);
    }
    EXPECT_TRUE(ui.WaitForFocus(c.field)) << "the focus left the field pasted into";
}

TEST(PastedRow, FillsTheFieldsFromThereOnOrIsRefusedWhole) {
    DialogDriver ui;
    ASSERT_EQ(GetForegroundWindow(), ui.Main());
    for (const PasteCase& c : PasteCases()) {
        SCOPED_TRACE(c.name);
        ExpectPaste(ui, kCtrlV, c);
    }
}

// Every way of pasting takes the same path: a row fills, a refused row
// changes nothing, a single number pastes as before.
TEST(PastedRow, EveryWayOfPastingTakesTheSamePath) {
    const std::vector<PasteCase> cases = PasteCases();
    const auto named = [&](const char* name) {
        return &*std::find_if(cases.begin(), cases.end(),
                              [&](const PasteCase& c) { return std::string(c.name) == name; });
    };
    const PasteCase* const chosen[] = {named("six loads and the angle into Fx"), named("a cell that is not a number"),
                                       named("one number")};
    DialogDriver ui;
    ASSERT_EQ(GetForegroundWindow(), ui.Main());
    for (const PasteWay& way : kPasteWays) {
        for (const PasteCase* c : chosen) {
            SCOPED_TRACE(std::string(way.name) + ": " + c->name);
            ExpectPaste(ui, way, *c);
        }
    }
}

ResultTexts PaddedResults(const ResultTexts& texts) {
    ResultTexts padded;
    for (std::size_t i = 0; i < texts.size(); ++i) padded[i] = Padded(texts[i]);
    return padded;
}

// Whatever the clipboard holds, a paste leaves the window working: nothing
// at all, bytes of a format of no text, text that the system converts,
// text cut short by a NUL, rows and cells of megabytes, characters that are
// no text. Each is pasted into Fy with Ctrl+V.
TEST(PastedRow, AnyClipboardContentLeavesTheWindowWorking) {
    struct Case {
        const char* name;
        std::function<bool()> put;
        std::optional<InputTexts> after;      // nothing: Fy holds the pasted text, the others are unchanged
        std::optional<std::wstring> message;  // shown, or nothing for no message; empty: any message
    };
    const std::string ansiRow = "100\t200\r\n";
    const std::string ansiBytes = "\x80\xFF\t\x01\x02\x7F";
    const std::wstring withNul = std::wstring(L"30\t45") + L'\0' + L"\t1\t2\t3\t4\t5";  // and no terminator
    std::vector<unsigned char> binary(65536);
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<unsigned char>(i * 7);
    const UINT binaryFormat = RegisterClipboardFormatW(L"Parvolent test bytes");
    std::wstring manyCells;
    for (int i = 0; i < 2000000; ++i) manyCells += L"1\t";
    const std::wstring longCell = L"1\t" + std::wstring(1000000, L'x');
    const std::wstring manyDigits(1000000, L'9');
    const InputTexts fyOnly{L"1", L"", L"3", L"4", L"5", L"6", L"7"};
    const Case cases[] = {
        {"an empty clipboard", [] { return PutBytesOnClipboard(CF_UNICODETEXT, nullptr, 0); }, kBefore, std::nullopt},
        {"64 KiB of a format of no text",
         [&] { return PutBytesOnClipboard(binaryFormat, binary.data(), binary.size()); }, kBefore, std::nullopt},
        {"a row as ANSI text only", [&] { return PutBytesOnClipboard(CF_TEXT, ansiRow.c_str(), ansiRow.size() + 1); },
         InputTexts{L"1", L"100", L"200", L"4", L"5", L"6", L"7"}, std::nullopt},
        {"ANSI bytes of no text with a tab",
         [&] { return PutBytesOnClipboard(CF_TEXT, ansiBytes.c_str(), ansiBytes.size() + 1); }, kBefore, L""},
        {"a NUL inside the text: the text ends there",
         [&] { return PutBytesOnClipboard(CF_UNICODETEXT, withNul.c_str(), withNul.size() * sizeof(wchar_t)); },
         InputTexts{L"1", L"30", L"45", L"4", L"5", L"6", L"7"}, std::nullopt},
        {"two million cells", [&] { return PutTextOnClipboard(manyCells); }, kBefore,
         L"The clipboard holds a row of 2000001 cells, but from Fy on there are only 6 fields: Fy, Fz, Mx, My, Mz "
         L"and the angle.\n\nNothing was pasted. Copy at most 6 cells, or at most 7 to paste into Fx."},
        {"a cell of a million characters", [&] { return PutTextOnClipboard(longCell); }, kBefore,
         L"The clipboard holds a row of 2 cells, and cell 2 (\"xxxxxxxxxxxxxxxxxxxx...\", for Fz) is not a number." +
             std::wstring(kNotANumberAdvice)},
        {"unpaired surrogates and control characters",
         [] { return PutTextOnClipboard(std::wstring(L"\xD800\t\x07\x1B\xDFFF")); }, kBefore,
         L"The clipboard holds a row of 2 cells, and cell 1 (\"\xD800\", for Fy) is not a number." +
             std::wstring(kNotANumberAdvice)},
        // No tab: the field's own paste, as long as the field takes it.
        {"a million digits without a tab", [&] { return PutTextOnClipboard(manyDigits); }, std::nullopt, std::nullopt},
    };
    DialogDriver ui;
    ASSERT_EQ(GetForegroundWindow(), ui.Main());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.SetInputs(kBefore);
        ASSERT_TRUE(c.put());
        ASSERT_TRUE(ui.FocusControl(IDC_GLOBAL_FY));
        ASSERT_TRUE(TypeKey('V', {VK_CONTROL}));
        if (c.message) {
            const HWND box = ui.WaitForDialog();
            ASSERT_NE(box, nullptr) << "no message";
            if (!c.message->empty()) {
                EXPECT_EQ(Printable(AppSession::Describe(box).text), Printable(*c.message));
            }
            EXPECT_EQ(ui.Inputs(), kBefore) << "a refused row changed a field";
            ASSERT_TRUE(ui.ClickOk(box));
        } else {
            // A Tab after the paste is handled after it.
            ASSERT_TRUE(TypeKey(VK_TAB));
            ASSERT_TRUE(WaitUntil([&] { return ui.Focus() != ui.Control(IDC_GLOBAL_FY); }, 10000));
            ui.Settle();
            EXPECT_TRUE(ui.OpenDialogs().empty());
        }
        ASSERT_FALSE(ui.HasExited());
        if (c.after) {
            EXPECT_EQ(ui.Inputs(), *c.after);
        } else {
            InputTexts inputs = ui.Inputs();
            EXPECT_EQ(inputs[1].substr(0, 5), L"99999");
            inputs[1].clear();
            EXPECT_EQ(inputs, fyOnly);
        }
    }
    // And the window still translates.
    ui.Translate({L"100", L"200", L"300", L"10", L"20", L"30", L"30"});
    EXPECT_TRUE(ui.OpenDialogs().empty());
    EXPECT_EQ(ui.Results(), PaddedResults({L"-63.4", L"-309.8", L"200.0", L"-6.3", L"-31.0", L"20.0"}));
}

// While another program holds the clipboard open, a paste and a copy of the
// results do nothing but beep: the field does not paste the row itself a
// moment later, and the window does not wait.
TEST(Clipboard, HeldByAnotherProgramPastesAndCopiesNothingAndBeeps) {
    DialogDriver ui;
    ASSERT_EQ(GetForegroundWindow(), ui.Main());
    ui.Translate({L"100", L"200", L"300", L"10", L"20", L"30", L"30"});
    const InputTexts inputs = ui.Inputs();
    ASSERT_TRUE(PutTextOnClipboard(L"1\t2\t3"));
    ASSERT_EQ(Beeps(ui), 0);
    {
        const ClipboardHold hold;
        ASSERT_TRUE(hold.Held());
        ASSERT_TRUE(ui.FocusControl(IDC_GLOBAL_FX));
        ASSERT_TRUE(TypeKey('V', {VK_CONTROL}));
        EXPECT_TRUE(WaitUntil([&] { return Beeps(ui) == 1; }, 5000)) << "no beep for the paste";
        ASSERT_TRUE(TypeKey('C', {VK_CONTROL, VK_SHIFT}));
        EXPECT_TRUE(WaitUntil([&] { return Beeps(ui) == 2; }, 5000)) << "no beep for the copy";
    }
    ui.Settle();
    EXPECT_EQ(Beeps(ui), 2);
    EXPECT_TRUE(ui.OpenDialogs().empty());
    EXPECT_EQ(ui.Inputs(), inputs);
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"1\t2\t3"));
}

// A pasted row is what Translate computes with: the worked example at 30
// degrees, written with full stops or decimal commas, pasted whole or in two
// parts. A refused row leaves the fields, and so the results, as they were.
TEST(PastedRow, IsWhatTranslateComputesWith) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::wstring>> pastes;  // field, clipboard
    };
    const Case cases[] = {
        {"the whole row into Fx", {{IDC_GLOBAL_FX, L"100\t200\t300\t10\t20\t30\t30\r\n"}}},
        {"decimal commas", {{IDC_GLOBAL_FX, L"100,0\t200\t300,00\t10,0\t20\t30\t30,0\r\n"}}},
        {"the loads into Fx, then the angle alone",
         {{IDC_GLOBAL_FX, L"100\t200\t300\t10\t20\t30"}, {IDC_LOCAL_X_ANGLE, L"30"}}},
        {"Fx to Fz, then Mx to the angle", {{IDC_GLOBAL_FX, L"100\t200\t300"}, {IDC_GLOBAL_MX, L"10\t20\t30\t30"}}},
        {"then a refused row", {{IDC_GLOBAL_FX, L"100\t200\t300\t10\t20\t30\t30"}, {IDC_GLOBAL_FY, L"1\t2\t3\tx"}}},
    };
    const ResultTexts worked{L"-63.4", L"-309.8", L"200.0", L"-6.3", L"-31.0", L"20.0"};
    const InputTexts shown{L"100", L"200", L"300", L"10", L"20", L"30", L"30"};
    DialogDriver ui;
    ASSERT_EQ(GetForegroundWindow(), ui.Main());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.SetInputs({L"0", L"0", L"0", L"0", L"0", L"0", L"0"});
        for (const auto& [field, clipboard] : c.pastes) {
            ASSERT_TRUE(PutTextOnClipboard(clipboard));
            ASSERT_TRUE(ui.FocusControl(field));
            const InputTexts before = ui.Inputs();
            ASSERT_TRUE(TypeKey('V', {VK_CONTROL}));
            ASSERT_TRUE(WaitUntil([&] { return ui.Inputs() != before || !ui.OpenDialogs().empty(); }, 5000));
            if (!ui.OpenDialogs().empty()) {
                const HWND box = ui.WaitForDialog();
                ASSERT_NE(box, nullptr);
                ASSERT_TRUE(ui.ClickOk(box));
            }
        }
        EXPECT_EQ(ui.Inputs(), shown);
        ui.ClickTranslate();
        ASSERT_TRUE(ui.OpenDialogs().empty());
        EXPECT_EQ(ui.Inputs(), shown);
        EXPECT_EQ(ui.Results(), PaddedResults(worked));
    }
}

// One way of asking for the results as a row.
struct CopyWay {
    const char* name;
    int focus;  // the control that has the focus
    std::function<bool(DialogDriver&)> copy;
};

const CopyWay kCopyWays[] = {
    {"Ctrl+Shift+C on Translate", IDOK,
     [](DialogDriver&) {
         return TypeKey('C', {VK_CONTROL, VK_SHIFT});
     }},
    {"Ctrl+Shift+C in global Fx", IDC_GLOBAL_FX,
     [](DialogDriver&) {
         return TypeKey('C', {VK_CONTROL, VK_SHIFT});
     }},
    {"Ctrl+Shift+C in read-only local Mz", IDC_LOCAL_MZ,
     [](DialogDriver&) {
         return TypeKey('C', {VK_CONTROL, VK_SHIFT});
     }},
    {"the context menu of local Fy", IDC_LOCAL_FY,
     [](DialogDriver& ui) { return ChooseFromContextMenu(ui, ui.Control(IDC_LOCAL_FY), 'R'); }},
    {"the context menu of local Mz from the keyboard", IDC_LOCAL_MZ,
     [](DialogDriver& ui) {
         if (!TypeKey(VK_F10, {VK_SHIFT}) || !WaitUntil([&] { return ui.PopupMenuIsOpen(); }, 5000)) return false;
         return TypeKey('R');
     }},
};

// Waits until the program has handled what `way` asked: the menu has
// closed and a Tab typed afterwards has moved the focus on.
bool WaitUntilHandled(DialogDriver& ui, int focus) {
    if (!WaitUntil([&] { return !ui.PopupMenuIsOpen(); }, 5000)) return false;
    ui.Settle();
    const HWND field = ui.Control(focus);
    return TypeKey(VK_TAB) && WaitUntil([&] { return ui.Focus() != field; }, 5000);
}

TEST(CopiedResults, AreOneTabSeparatedRowOfTheShownTexts) {
    DialogDriver ui;
    ASSERT_EQ(GetForegroundWindow(), ui.Main());
    ui.Translate({L"100", L"200", L"300", L"10", L"20", L"30", L"30"});
    ASSERT_TRUE(ui.OpenDialogs().empty());
    const InputTexts inputs = ui.Inputs();
    const ResultTexts results = ui.Results();
    const std::wstring row = L"-63.4\t-309.8\t200.0\t-6.3\t-31.0\t20.0";
    ASSERT_EQ(Beeps(ui), 0);
    for (const CopyWay& way : kCopyWays) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(PutTextOnClipboard(L"before"));
        ASSERT_TRUE(ui.FocusControl(way.focus));
        ASSERT_TRUE(way.copy(ui));
        EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == row; }, 5000))
            << "clipboard: " << Printable(ClipboardText().value_or(L"(none)"));
        ASSERT_TRUE(WaitUntilHandled(ui, way.focus));
        EXPECT_TRUE(ui.OpenDialogs().empty());
        EXPECT_EQ(ui.Inputs(), inputs);
        EXPECT_EQ(ui.Results(), results);
        EXPECT_EQ(Beeps(ui), 0);
    }

    // The copied row pasted back into Fx fills the six loads with the
    // local ones.
    ASSERT_TRUE(ui.FocusControl(IDC_GLOBAL_FX));
    ASSERT_TRUE(TypeKey('V', {VK_CONTROL}));
    const InputTexts pastedBack{L"-63.4", L"-309.8", L"200", L"-6.3", L"-31", L"20", L"30"};
    EXPECT_TRUE(WaitUntil([&] { return ui.Inputs() == pastedBack; }, 5000));
    EXPECT_EQ(ui.Inputs(), pastedBack);
}

// Before the first Translate there are no results: every way copies
// nothing, beeps once, and nothing else changes.
TEST(CopiedResults, NothingIsCopiedBeforeTheFirstTranslate) {
    DialogDriver ui;
    ASSERT_EQ(GetForegroundWindow(), ui.Main());
    int beeps = Beeps(ui);
    ASSERT_EQ(beeps, 0);
    for (const CopyWay& way : kCopyWays) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(PutTextOnClipboard(L"before"));
        ASSERT_TRUE(ui.FocusControl(way.focus));
        ASSERT_TRUE(way.copy(ui));
        ASSERT_TRUE(WaitUntilHandled(ui, way.focus));
        EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"before"));
        EXPECT_TRUE(ui.OpenDialogs().empty());
        EXPECT_EQ(ui.Inputs(), (InputTexts{L"0", L"0", L"0", L"0", L"0", L"0", L"0"}));
        EXPECT_EQ(ui.Results(), ResultTexts{});
        EXPECT_EQ(Beeps(ui), ++beeps);
    }
}

}  // namespace
