// The About box: how it is opened from the system menu, what it shows, how
// it closes, and that the main window is as it was afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "resource.h"

namespace {

// What the box shows: caption, size, and each control's class, text, id
// and place within the box.
struct AboutView {
    std::wstring caption;
    SIZE size{};
    std::vector<std::wstring> controls;
};

AboutView Read(HWND box) {
    AboutView view;
    view.caption = AppSession::WindowText(box);
    RECT window{};
    GetWindowRect(box, &window);
    view.size = {window.right - window.left, window.bottom - window.top};
    for (const ControlView& control : ReadControls(box)) {
        std::wostringstream line;
        line << control.className << L" " << control.id << L" \"" << control.text << L"\" at "
             << control.screenRect.left - window.left << L"," << control.screenRect.top - window.top << L" size "
             << control.screenRect.right - control.screenRect.left << L"x"
             << control.screenRect.bottom - control.screenRect.top;
        view.controls.push_back(line.str());
    }
    return view;
}

// The application icon at `width` x `height`, as the program's own
// resources hold it; null if it cannot be read. The caller destroys it.
HICON ApplicationIcon(int width, int height) {
    const HMODULE program =
        LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (program == nullptr) return nullptr;
    const HICON icon = static_cast<HICON>(
        LoadImageW(program, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    FreeLibrary(program);
    return icon;
}

void ExpectAboutContent(HWND box) {
    std::vector<ControlView> controls = ReadControls(box);
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(AppSession::WindowText(box), L"Parvolent 정보");
    EXPECT_EQ(controls[0].style & SS_TYPEMASK, SS_ICON);
    EXPECT_EQ(controls[1].text, L"Parvolent 버전 1.0");
    EXPECT_EQ(controls[2].text, L"ostemaro.example");
    EXPECT_EQ(controls[3].text, L"확인");
    EXPECT_EQ(controls[3].id, IDOK);

    // The icon control shows the application icon: compare the screen with
    // the icon drawn here from the program's resources.
    const RECT rect = controls[0].screenRect;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const HICON icon = ApplicationIcon(width, height);
    ASSERT_NE(icon, nullptr) << "cannot read the application icon from the program";
    const ScreenPixels shown = WaitForIconOnScreen(rect, icon);
    EXPECT_EQ(CountDifferences(shown, RenderIcon(icon, width, height, shown.At(0, 0))), 0u)
        << "not the application icon, " << width << "x" << height;
    DestroyIcon(icon);
    EXPECT_GT(CountDifferences(shown, RenderIcon(LoadIconW(nullptr, IDI_APPLICATION), width, height, shown.At(0, 0))),
              0u);
}

// Opened by any system command 0x0010 to 0x001F and closed each way; every
// time the same box, centred over the main window, which is disabled while
// the box is open and afterwards has its fields and focus as before.
TEST(AboutBox, OpensFromItsSystemCommandAndClosesEachWay) {
    struct Case {
        WPARAM command;
        const char* closer;
        std::function<void(DialogDriver&, HWND)> close;
    };
    const Case cases[] = {
        {0x0010, "Enter", [](DialogDriver& ui, HWND) { ui.PostKey(VK_RETURN); }},
        {0x001F, "Esc", [](DialogDriver& ui, HWND) { ui.PostKey(VK_ESCAPE); }},
        {0x0013, "the close box", [](DialogDriver&, HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {0x0010, "a click on the button",
         [](DialogDriver&, HWND box) { PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }},
    };
    DialogDriver ui;
    ui.Translate({L"100", L"200", L"300", L"10", L"20", L"30", L"30"});
    ASSERT_TRUE(ui.OpenDialogs().empty());
    ui.SetText(IDC_GLOBAL_MY, L"typed, not translated");
    ASSERT_TRUE(ui.FocusControl(IDC_GLOBAL_MZ));
    const InputTexts inputs = ui.Inputs();
    const ResultTexts results = ui.Results();

    AboutView first;
    for (const Case& c : cases) {
        SCOPED_TRACE("command " + std::to_string(c.command) + ", closed by " + c.closer);
        ui.PostSysCommand(c.command);
        const HWND box = ui.WaitForDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(GetWindow(box, GW_OWNER), ui.Main());
        EXPECT_FALSE(IsWindowEnabled(ui.Main()));
        EXPECT_TRUE(WaitUntil([&] { return ui.Focus() == GetDlgItem(box, IDOK); }, 5000));
        ExpectAboutContent(box);

        const AboutView view = Read(box);
        if (first.controls.empty()) first = view;
        EXPECT_EQ(view.caption, first.caption);
        EXPECT_EQ(view.controls, first.controls);
        EXPECT_EQ(view.size.cx, first.size.cx);
        EXPECT_EQ(view.size.cy, first.size.cy);

        RECT boxRect{}, mainRect{};
        GetWindowRect(box, &boxRect);
        GetWindowRect(ui.Main(), &mainRect);
        EXPECT_LE(std::abs((boxRect.left + boxRect.right) - (mainRect.left + mainRect.right)), 2);
        EXPECT_LE(std::abs((boxRect.top + boxRect.bottom) - (mainRect.top + mainRect.bottom)), 2);

        c.close(ui, box);
        ASSERT_TRUE(ui.WaitUntilClosed(box));
        EXPECT_TRUE(ui.OpenDialogs().empty());
        EXPECT_TRUE(ui.WaitForFocus(IDC_GLOBAL_MZ));
        EXPECT_EQ(ui.Inputs(), inputs);
        EXPECT_EQ(ui.Results(), results);
    }
}

// Commands outside 0x0010 to 0x001F go to the system, which has no such
// command; the last one shows that the posting itself works.
TEST(AboutBox, OpensOnNoOtherSystemCommand) {
    struct Case {
        WPARAM command;
        bool opens;
    };
    const Case cases[] = {{0x000F, false}, {0x0020, false}, {0x0110, false}, {0x1010, false}, {0x0018, true}};
    DialogDriver ui;
    for (const Case& c : cases) {
        SCOPED_TRACE("command " + std::to_string(c.command));
        ui.PostSysCommand(c.command);
        ui.Settle();
        EXPECT_EQ(!ui.OpenDialogs().empty(), c.opens);
        EXPECT_EQ(IsWindowEnabled(ui.Main()) == FALSE, c.opens);
        if (c.opens) {
            const HWND box = ui.WaitForDialog();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(AppSession::WindowText(box), L"Parvolent 정보");
            ASSERT_TRUE(ui.ClickOk(box));
        }
    }
}

// The system menu, read inside the program, ends with a separator and the
// About entry, command 0x0010.
TEST(AboutBox, EntryEndsTheSystemMenu) {
    struct Item {
        UINT id = 0;
        UINT flags = 0;  // MFT_ type and MFS_ state bits
        std::wstring text;
    };
    DialogDriver ui;
    std::wistringstream menu(ui.Probe().Ask(ui.Main(), kProbeSystemMenu));
    std::vector<Item> items;
    for (std::wstring line; std::getline(menu, line);) {
        std::wistringstream fields(line);
        Item item;
        fields >> item.id >> item.flags;
        fields.ignore(1);
        std::getline(fields, item.text);
        items.push_back(item);
    }
    ASSERT_GE(items.size(), 3u);
    const Item& separator = items[items.size() - 2];
    EXPECT_EQ(separator.id, 0u);
    EXPECT_NE(separator.flags & MFT_SEPARATOR, 0u);
    EXPECT_EQ(separator.text, L"");
    const Item& about = items.back();
    EXPECT_EQ(about.id, static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_EQ(about.flags, 0u);
    EXPECT_EQ(about.text, L"Parvolent 정보(&A)...");
    // Before them only the system's own entries and separators.
    for (std::size_t i = 0; i + 2 < items.size(); ++i) {
        EXPECT_TRUE(items[i].id >= 0xF000u || (items[i].flags & MFT_SEPARATOR) != 0) << i;
    }
}

}  // namespace
