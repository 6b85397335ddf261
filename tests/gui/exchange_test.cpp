// The field exchange seen through the window: what each field text is read
// as, when "Please enter a number." appears, what the fields show
// afterwards, and the message box itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_driver.h"
#include "resource.h"
#include "system_state.h"

namespace {

// One field text typed into global Fx, everything else 0, angle 0. At angle
// 0 local Fx is global Fx unchanged (plus a product with 0), so local Fx
// shows the value read; a text without a number keeps the previous value,
// which each case sets to 7 first.
struct ExchangeCase {
    std::wstring text;
    std::wstring localFx;     // result text without its trailing blanks
    bool message;             // "Please enter a number." is shown
    std::wstring fieldAfter;  // global Fx afterwards
};

std::wstring Zeros(std::size_t count) { return std::wstring(count, L'0'); }

// A table, aligned by hand so that it reads in columns.
// clang-format off
std::vector<ExchangeCase> ExchangeCases() {
    return {
        // Text                          local Fx                    message  field afterwards
        {L"12",                          L"12.0",                    false,   L"12"},
        {L" 12.5 ",                      L"12.5",                    false,   L"12.5"},
        {L"1e3",                         L"1000.0",                  false,   L"1000"},
        {L"12abc",                       L"12.0",                    false,   L"12"},
        {L"1,5",                         L"1.0",                     false,   L"1"},
        {L"-0",                          L"-0.0",                    false,   L"-0"},
        {L".5",                          L"0.5",                     false,   L"0.5"},
        {L"5.",                          L"5.0",                     false,   L"5"},
        {L"5e",                          L"5.0",                     false,   L"5"},
        {L"5e+",                         L"5.0",                     false,   L"5"},
        {L"+5",                          L"5.0",                     false,   L"5"},
        {L"0x1A",                        L"0.0",                     false,   L"0"},
        {L"1e400",                       L"inf",                     false,   L"inf"},
        {L"-1e400",                      L"-inf",                    false,   L"-inf"},
        {L"1e-400",                      L"0.0",                     false,   L"0"},
        {L"\t 12",                       L"12.0",                    false,   L"12"},
        {L"\u00A012",                    L"12.0",                    false,   L"12"},
        {L"\u300012",                    L"12.0",                    false,   L"12"},
        {L"abc",                         L"7.0",                     true,    L"7"},
        {L"",                            L"7.0",                     true,    L"7"},
        {L"   ",                         L"7.0",                     true,    L"7"},
        {L"-",                           L"7.0",                     true,    L"7"},
        {L".",                           L"7.0",                     true,    L"7"},
        {L"+.",                          L"7.0",                     true,    L"7"},
        {L"e5",                          L"7.0",                     true,    L"7"},
        {L"inf",                         L"7.0",                     true,    L"7"},
        {L"nan",                         L"7.0",                     true,    L"7"},
        {L"\uFF11\uFF12",                L"7.0",                     true,    L"7"},
        // The number text form written back: 15 significant digits.
        {L"1e21",                        L"1000000000000000000000.0", false,  L"1e+021"},
        {L"123456789.123456789",         L"123456789.1",             false,   L"123456789.123457"},
        {L"0.0001",                      L"0.0",                     false,   L"0.0001"},
        {L"0.00001",                     L"0.0",                     false,   L"1e-005"},
        {L"1e15",                        L"1000000000000000.0",      false,   L"1e+015"},
        {L"123456789012345",             L"123456789012345.0",       false,   L"123456789012345"},
        {L"0.333333333333333333",        L"0.3",                     false,   L"0.333333333333333"},
        {L"100000000000000.5",           L"100000000000000.5",       false,   L"100000000000001"},
        // Only the first 399 characters are read.
        {Zeros(395) + L"1234",           L"1234.0",                  false,   L"1234"},
        {Zeros(396) + L"1234",           L"123.0",                   false,   L"123"},
        {Zeros(446) + L"1234",           L"0.0",                     false,   L"0"},
    };
}
// clang-format on

TEST(FieldExchange, ReadsEachFieldTextAsTheTableSays) {
    DialogDriver ui;
    ui.SetInputs({L"7", L"0", L"0", L"0", L"0", L"0", L"0"});
    for (const ExchangeCase& c : ExchangeCases()) {
        SCOPED_TRACE("global Fx " + Printable(c.text));
        ui.SetText(IDC_GLOBAL_FX, L"7");
        ui.ClickTranslate();
        ASSERT_TRUE(ui.OpenDialogs().empty());
        ASSERT_EQ(ui.Text(IDC_LOCAL_FX), Padded(L"7.0"));

        ui.SetText(IDC_GLOBAL_FX, c.text);
        ui.ClickTranslate();
        const std::vector<HWND> boxes = ui.OpenDialogs();
        EXPECT_EQ(!boxes.empty(), c.message);
        if (!boxes.empty()) {
            const HWND box = ui.WaitForDialog();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(AppSession::Describe(box).text, L"Please enter a number.");
            ASSERT_TRUE(ui.ClickOk(box));
            EXPECT_TRUE(ui.OpenDialogs().empty()) << "a second message";
            EXPECT_TRUE(ui.WaitForFocus(IDC_GLOBAL_FX));
        }
        EXPECT_EQ(ui.Text(IDC_LOCAL_FX), Padded(c.localFx));
        EXPECT_EQ(ui.Text(IDC_GLOBAL_FX), c.fieldAfter);
    }
}

// A field left holding "inf" or "-inf" by an earlier Translate holds no
// number: the next Translate shows the message and keeps the value. The
// text needs no rewriting, so the failing field keeps the whole-text
// selection the failure gave it.
TEST(FieldExchange, InfinityWrittenBackIsNoNumberWhenReadAgain) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* shown;
    };
    const Case cases[] = {{L"1e400", L"inf"}, {L"-1e999", L"-inf"}};
    DialogDriver ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(Printable(c.typed));
        ui.SetText(IDC_GLOBAL_FX, c.typed);
        ui.ClickTranslate();
        ASSERT_TRUE(ui.OpenDialogs().empty());
        ASSERT_EQ(ui.Text(IDC_GLOBAL_FX), c.shown);
        ASSERT_EQ(ui.Text(IDC_LOCAL_FX), Padded(c.shown));

        ui.ClickTranslate();
        const HWND box = ui.WaitForDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(AppSession::Describe(box).text, L"Please enter a number.");
        ASSERT_TRUE(ui.ClickOk(box));
        EXPECT_TRUE(ui.WaitForFocus(IDC_GLOBAL_FX));
        EXPECT_EQ(ui.Text(IDC_GLOBAL_FX), c.shown);
        EXPECT_EQ(ui.Text(IDC_LOCAL_FX), Padded(c.shown));
        const int length = static_cast<int>(std::wstring(c.shown).size());
        EXPECT_EQ(ui.GetSelection(IDC_GLOBAL_FX), (Selection{0, length}));
    }
}

// The first field without a number ends the reading: the fields before it
// take their new values, it and the fields after it are rewritten with
// their previous values, the results come from those, one message only, and
// the focus ends in the failing field.
TEST(FieldExchange, FirstFieldWithoutANumberEndsTheReading) {
    struct Case {
        const char* name;
        InputTexts previous;
        InputTexts typed;
        int failing;
        InputTexts fieldsAfter;
        ResultTexts results;  // without trailing blanks
    };
    const Case cases[] = {
        {"Fy and Fz hold no number",
         {L"1", L"2", L"3", L"4", L"5", L"6", L"0"},
         {L"100", L"abc", L"xyz", L"40", L"50", L"60", L"90"},
         IDC_GLOBAL_FY,
         {L"100", L"2", L"3", L"4", L"5", L"6", L"0"},
         {L"100.0", L"-3.0", L"2.0", L"4.0", L"-6.0", L"5.0"}},
        {"the angle holds no number",
         {L"1", L"2", L"3", L"4", L"5", L"6", L"90"},
         {L"100", L"200", L"300", L"10", L"20", L"30", L"deg"},
         IDC_LOCAL_X_ANGLE,
         {L"100", L"200", L"300", L"10", L"20", L"30", L"90"},
         {L"-300.0", L"-100.0", L"200.0", L"-30.0", L"-10.0", L"20.0"}},
        {"Fx holds no number",
         {L"100", L"200", L"300", L"10", L"20", L"30", L"180"},
         {L"?", L"1", L"2", L"3", L"4", L"5", L"6"},
         IDC_GLOBAL_FX,
         {L"100", L"200", L"300", L"10", L"20", L"30", L"180"},
         {L"-100.0", L"300.0", L"200.0", L"-10.0", L"30.0", L"20.0"}},
    };
    DialogDriver ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Translate(c.previous);
        ASSERT_TRUE(ui.OpenDialogs().empty());

        ui.Translate(c.typed);
        const HWND box = ui.WaitForDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ui.OpenDialogs().size(), 1u);
        ASSERT_TRUE(ui.ClickOk(box));
        EXPECT_TRUE(ui.OpenDialogs().empty()) << "a second message";
        EXPECT_TRUE(WaitUntil([&] { return ui.Focus() == ui.Control(c.failing); }, 5000));
        EXPECT_EQ(ui.Inputs(), c.fieldsAfter);
        ResultTexts padded;
        for (std::size_t i = 0; i < padded.size(); ++i) padded[i] = Padded(c.results[i]);
        EXPECT_EQ(ui.Results(), padded);
    }
}

// What the message box shows, and that its owner is the main window,
// disabled while the box is open.
void ExpectInvalidNumberBox(DialogDriver& ui, const std::wstring& caption) {
    ui.SetText(IDC_GLOBAL_MY, L"abc");
    ui.ClickTranslate();
    const HWND box = ui.WaitForDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(AppSession::WindowText(box), caption);
    EXPECT_EQ(GetWindow(box, GW_OWNER), ui.Main());
    EXPECT_FALSE(IsWindowEnabled(ui.Main()));

    std::vector<std::wstring> buttons, texts;
    HWND icon = nullptr;
    for (const ControlView& control : ReadControls(box)) {
        if (_wcsicmp(control.className.c_str(), L"Button") == 0) {
            buttons.push_back(control.text);
            EXPECT_EQ(control.id, IDOK);
        } else if ((control.style & SS_TYPEMASK) == SS_ICON) {
            icon = GetDlgItem(box, control.id);
        } else if (!control.text.empty()) {
            texts.push_back(control.text);
        }
    }
    EXPECT_EQ(buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(texts, std::vector<std::wstring>{L"Please enter a number."});
    ASSERT_NE(icon, nullptr) << "no icon";

    // The box's icon is drawn from another process's handle: compare what
    // the screen shows with the system icons drawn here over the same
    // background.
    RECT rect{};
    GetWindowRect(icon, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const auto rendering = [&](LPCWSTR name, const ScreenPixels& shown) {
        return RenderIcon(LoadIconW(nullptr, name), width, height, shown.At(0, 0));
    };
    const ScreenPixels shown = WaitForIconOnScreen(rect, LoadIconW(nullptr, IDI_EXCLAMATION));
    EXPECT_EQ(CountDifferences(shown, rendering(IDI_EXCLAMATION, shown)), 0u) << "not the exclamation icon";
    EXPECT_EQ(CountDifferences(shown, rendering(IDI_WARNING, shown)), 0u);
    for (LPCWSTR other : {IDI_HAND, IDI_QUESTION, IDI_ASTERISK, IDI_APPLICATION}) {
        EXPECT_GT(CountDifferences(shown, rendering(other, shown)), 0u) << "another system icon matches as well";
    }

    // Enter presses the box's only button.
    EXPECT_TRUE(WaitUntil([&] { return GetParent(ui.Focus()) == box; }, 5000));
    ui.PressKey(VK_RETURN);
    EXPECT_TRUE(ui.WaitUntilClosed(box));
    EXPECT_TRUE(ui.WaitForFocus(IDC_GLOBAL_MY));
}

TEST(InvalidNumberMessage, IsCaptionedWithTheProgramName) {
    DialogDriver ui;
    ExpectInvalidNumberBox(ui, L"Parvolent");
}

TEST(InvalidNumberMessage, IsCaptionedWithTheNameTheExecutableHasNow) {
    const ScratchFolder folder(L"renamed");
    const std::wstring renamed = folder.AddProgramCopy(L"LoadRotator.exe");
    ASSERT_FALSE(renamed.empty());
    DialogDriver ui(renamed);
    ExpectInvalidNumberBox(ui, L"LoadRotator");
}

}  // namespace
