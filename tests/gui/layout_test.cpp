// The main window as it opens: caption, size, styles, every control with its
// class, id, text, place and styles, the diagram, the tab order, the first
// focus, the first field texts and the placement on the desktop. Read from
// the running program, and where the system changes a value on its way to
// the screen, also from the template stored in the executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app_session.h"
#include "dialog_driver.h"
#include "layout_reader.h"
#include "probe_client.h"
#include "resource.h"
#include "screen_pixels.h"

namespace {

// The window, as its template gives it.
constexpr DWORD kMainStyle = 0x90CA00C8;    // WS_POPUP WS_VISIBLE WS_CAPTION WS_SYSMENU WS_MINIMIZEBOX
                                            // DS_MODALFRAME DS_SETFONT DS_FIXEDSYS
constexpr DWORD kMainExStyle = 0x00040000;  // WS_EX_APPWINDOW
constexpr LANGID kKorean = MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN);

// Bits that the system adds to every such dialog on its way to the screen,
// on Windows as under Wine, and that no template asks for: WS_CLIPSIBLINGS
// goes to every top-level window, DS_3DLOOK to every dialog of a program
// written for Windows 95 or later; WS_EX_DLGMODALFRAME follows from
// DS_MODALFRAME, WS_EX_WINDOWEDGE from the caption, and WS_EX_CONTROLPARENT
// is the dialog manager's own. The live window reports exactly the template
// with these: 0x94CA00CC and 0x00050101.
constexpr DWORD kAddedStyle = WS_CLIPSIBLINGS | DS_3DLOOK;
constexpr DWORD kAddedExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;

enum class Kind { Button, Edit, Static };

struct ControlCase {
    Kind kind;
    int id;
    const wchar_t* text;  // for the picture: none, it shows IDB_AXES_DIAGRAM
    short x, y, cx, cy;
    DWORD style;
};

// The 31 controls in template order: creation order, z-order, tab order.
const ControlCase kControls[] = {
    {Kind::Button, IDOK, L"Translate", 118, 148, 46, 16, 0x50010001},
    {Kind::Button, IDCANCEL, L"E x i t", 189, 148, 50, 16, 0x50010000},
    {Kind::Button, IDC_STATIC, L"Global Coordinate Forces/Moments", 7, 12, 171, 51, 0x50000007},
    {Kind::Static, IDC_STATIC, L"Fx = ", 14, 28, 16, 8, 0x50020000},
    {Kind::Edit, IDC_GLOBAL_FX, L"", 31, 26, 30, 12, 0x50830080},
    {Kind::Static, IDC_STATIC, L"Fz = ", 125, 28, 16, 8, 0x50020000},
    {Kind::Edit, IDC_GLOBAL_FZ, L"", 142, 26, 30, 12, 0x50830080},
    {Kind::Static, IDC_STATIC, L"Mx = ", 13, 45, 16, 8, 0x50020000},
    {Kind::Edit, IDC_GLOBAL_MX, L"", 31, 43, 30, 12, 0x50830080},
    {Kind::Static, IDC_STATIC, L"Mz = ", 124, 45, 16, 8, 0x50020000},
    {Kind::Edit, IDC_GLOBAL_MZ, L"", 142, 43, 30, 12, 0x50830080},
    {Kind::Button, IDC_STATIC, L"Local Coordinate Forces/Moments", 7, 75, 170, 66, 0x50000007},
    {Kind::Static, IDC_STATIC, L"Local X 축의 각도(deg) =", 15, 91, 80, 8, 0x50020000},
    {Kind::Edit, IDC_LOCAL_X_ANGLE, L"", 99, 89, 29, 12, 0x50810080},
    {Kind::Static, IDC_STATIC, L"Fx = ", 13, 107, 16, 8, 0x50020000},
    {Kind::Edit, IDC_LOCAL_FX, L"", 31, 105, 30, 12, 0x50830880},
    {Kind::Static, IDC_STATIC, L"Fy = ", 68, 107, 16, 8, 0x50020000},
    {Kind::Edit, IDC_LOCAL_FY, L"", 84, 105, 30, 12, 0x50810880},
    {Kind::Static, IDC_STATIC, L"Mx = ", 13, 124, 16, 8, 0x50020000},
    {Kind::Edit, IDC_LOCAL_MX, L"", 31, 122, 30, 12, 0x50810880},
    {Kind::Static, IDC_STATIC, L"My = ", 67, 124, 16, 8, 0x50020000},
    {Kind::Edit, IDC_LOCAL_MY, L"", 84, 122, 30, 12, 0x50810880},
    {Kind::Static, IDC_STATIC, nullptr, 180, 11, 162, 128, 0x5000020E},
    {Kind::Static, IDC_STATIC, L"Fy = ", 69, 28, 16, 8, 0x50020000},
    {Kind::Edit, IDC_GLOBAL_FY, L"", 86, 26, 30, 12, 0x50830080},
    {Kind::Static, IDC_STATIC, L"My = ", 68, 45, 16, 8, 0x50020000},
    {Kind::Edit, IDC_GLOBAL_MY, L"", 86, 43, 30, 12, 0x50830080},
    {Kind::Static, IDC_STATIC, L"Fz = ", 123, 107, 16, 8, 0x50020000},
    {Kind::Edit, IDC_LOCAL_FZ, L"", 141, 105, 30, 12, 0x50810880},
    {Kind::Static, IDC_STATIC, L"Mz = ", 122, 124, 16, 8, 0x50020000},
    {Kind::Edit, IDC_LOCAL_MZ, L"", 141, 122, 30, 12, 0x50810880},
};
constexpr std::size_t kPictureIndex = 22;

// What the fields show when the window opens.
const std::pair<int, const wchar_t*> kInitialTexts[] = {
    {IDC_GLOBAL_FX, L"0"}, {IDC_GLOBAL_FY, L"0"}, {IDC_GLOBAL_FZ, L"0"},     {IDC_GLOBAL_MX, L"0"},
    {IDC_GLOBAL_MY, L"0"}, {IDC_GLOBAL_MZ, L"0"}, {IDC_LOCAL_X_ANGLE, L"0"}, {IDC_LOCAL_FX, L""},
    {IDC_LOCAL_FY, L""},   {IDC_LOCAL_FZ, L""},   {IDC_LOCAL_MX, L""},       {IDC_LOCAL_MY, L""},
    {IDC_LOCAL_MZ, L""},
};

const wchar_t* ClassName(Kind kind) {
    switch (kind) {
    case Kind::Button:
        return L"Button";
    case Kind::Edit:
        return L"Edit";
    case Kind::Static:
        return L"Static";
    }
    return L"";
}

WORD ClassAtom(Kind kind) {
    switch (kind) {
    case Kind::Button:
        return 0x0080;
    case Kind::Edit:
        return 0x0081;
    case Kind::Static:
        return 0x0082;
    }
    return 0;
}

std::string Hex(DWORD value) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << value;
    return out.str();
}

std::string Describe(const RECT& rect) {
    std::ostringstream out;
    out << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ")";
    return out.str();
}

std::wstring ResourcePath(const char* name) {
    return WindowsPath((std::string(PARVOLENT_RES_DIR) + "/" + name).c_str());
}

// The read-only checks share one start of the program.
class MainWindowAsOpened : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        app_ = std::make_unique<AppSession>();
        probe_ = std::make_unique<ProbeClient>(app_->ThreadId());
    }
    static void TearDownTestSuite() {
        probe_.reset();
        app_.reset();
    }

    // A rectangle of dialog units (left, top, width, height) in pixels as
    // the dialog manager places a control: corner and size mapped alone.
    static RECT ToPixels(short x, short y, short cx, short cy) {
        const RECT mapped = probe_->MapDialogRect(app_->MainWindow(), RECT{x, y, cx, cy});
        return RECT{mapped.left, mapped.top, mapped.left + mapped.right, mapped.top + mapped.bottom};
    }

    static std::unique_ptr<AppSession> app_;
    static std::unique_ptr<ProbeClient> probe_;
};

std::unique_ptr<AppSession> MainWindowAsOpened::app_;
std::unique_ptr<ProbeClient> MainWindowAsOpened::probe_;

TEST_F(MainWindowAsOpened, IsATopLevelDialogWithItsCaptionAndStyles) {
    const HWND main = app_->MainWindow();
    wchar_t className[64] = L"";
    GetClassNameW(main, className, 64);
    EXPECT_STREQ(className, L"#32770");
    EXPECT_EQ(GetWindow(main, GW_OWNER), nullptr);
    EXPECT_EQ(AppSession::WindowText(main), L"Halvergast ");

    const DWORD style = static_cast<DWORD>(GetWindowLongW(main, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(main, GWL_EXSTYLE));
    EXPECT_EQ(Hex(style), Hex(kMainStyle | kAddedStyle));
    EXPECT_EQ(Hex(exStyle), Hex(kMainExStyle | kAddedExStyle));
    // What the user sees of those styles: a minimise box, no maximising, no
    // sizing border, no menu bar.
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    EXPECT_EQ(GetMenu(main), nullptr);
}

TEST_F(MainWindowAsOpened, ClientAreaIs350By178DialogUnits) {
    const RECT expected = probe_->MapDialogRect(app_->MainWindow(), RECT{0, 0, 350, 178});
    RECT client{};
    GetClientRect(app_->MainWindow(), &client);
    EXPECT_GT(expected.right, 350);  // a dialog unit is more than a quarter pixel
    EXPECT_EQ(Describe(client), Describe(expected));
}

TEST_F(MainWindowAsOpened, TemplateInTheExecutableIsExactlyTheLayout) {
    const auto layout = ReadDialogTemplate(ProgramPath(), IDD_MAIN_DIALOG, kKorean);
    ASSERT_TRUE(layout.has_value()) << "no Korean DIALOGEX template " << IDD_MAIN_DIALOG;
    EXPECT_EQ(layout->helpId, 0u);
    EXPECT_EQ(Hex(layout->style), Hex(kMainStyle));
    EXPECT_EQ(Hex(layout->exStyle), Hex(kMainExStyle));
    EXPECT_EQ(Describe(RECT{layout->x, layout->y, layout->cx, layout->cy}), Describe(RECT{0, 0, 350, 178}));
    EXPECT_EQ(layout->menu, L"");
    EXPECT_EQ(layout->windowClass, L"");
    EXPECT_EQ(layout->caption, L"Halvergast ");
    EXPECT_EQ(layout->pointSize, 9);
    EXPECT_EQ(layout->weight, 0);
    EXPECT_EQ(layout->italic, 0);
    EXPECT_EQ(layout->charset, 1);
    EXPECT_EQ(layout->face, L"MS Shell Dlg");
    ASSERT_EQ(layout->items.size(), std::size(kControls));
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlCase& want = kControls[i];
        const TemplateItemView& item = layout->items[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + " " + Narrow(want.text != nullptr ? want.text : L"picture"));
        EXPECT_EQ(item.helpId, 0u);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(Hex(item.style), Hex(want.style));
        EXPECT_EQ(Describe(RECT{item.x, item.y, item.cx, item.cy}), Describe(RECT{want.x, want.y, want.cx, want.cy}));
        EXPECT_EQ(static_cast<int>(item.id), want.id);
        // The class is the system's atom or its name: resource compilers
        // differ in which they store, the dialog manager takes both.
        EXPECT_TRUE(item.classAtom == ClassAtom(want.kind) ||
                    _wcsicmp(item.className.c_str(), ClassName(want.kind)) == 0)
            << "atom " << item.classAtom << ", name " << Narrow(item.className);
        if (want.text != nullptr) {
            EXPECT_EQ(item.titleOrdinal, 0);
            EXPECT_EQ(item.title, want.text);
        } else {
            EXPECT_EQ(item.titleOrdinal, IDB_AXES_DIAGRAM);
        }
        EXPECT_EQ(item.creationDataSize, 0);
    }
}

TEST_F(MainWindowAsOpened, EveryControlHasItsClassIdTextPlaceAndStyle) {
    const std::vector<ControlView> controls = ReadControls(app_->MainWindow());
    ASSERT_EQ(controls.size(), std::size(kControls));
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlCase& want = kControls[i];
        const ControlView& got = controls[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + " " + Narrow(want.text != nullptr ? want.text : L"picture"));
        EXPECT_EQ(_wcsicmp(got.className.c_str(), ClassName(want.kind)), 0) << Narrow(got.className);
        EXPECT_EQ(got.id, want.id);
        if (want.kind != Kind::Edit && want.text != nullptr) {
            EXPECT_EQ(got.text, want.text);
        }
        EXPECT_EQ(Describe(got.clientRect), Describe(ToPixels(want.x, want.y, want.cx, want.cy)));
        // An edit control draws its WS_BORDER as a sunken client edge: the
        // system moves the bit to WS_EX_CLIENTEDGE, as it does on Windows.
        DWORD style = got.style;
        DWORD exStyle = got.exStyle;
        if (want.kind == Kind::Edit && (exStyle & WS_EX_CLIENTEDGE) != 0) {
            style |= WS_BORDER;
            exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
        }
        // The dialog manager creates every control of a template with
        // WS_EX_NOPARENTNOTIFY.
        exStyle &= ~static_cast<DWORD>(WS_EX_NOPARENTNOTIFY);
        EXPECT_EQ(Hex(style), Hex(want.style)) << "live " << Hex(got.style);
        EXPECT_EQ(Hex(exStyle), Hex(0)) << "live " << Hex(got.exStyle);
    }
}

TEST_F(MainWindowAsOpened, FieldsShowZeroesAndNoResults) {
    for (const auto& [id, text] : kInitialTexts) {
        SCOPED_TRACE("field " + std::to_string(id));
        EXPECT_EQ(app_->Text(id), text);
    }
}

TEST_F(MainWindowAsOpened, TranslateHasTheFocusAndIsTheDefaultButton) {
    EXPECT_EQ(GetDlgCtrlID(app_->Focus()), IDOK);
    const LRESULT defId = SendMessageW(app_->MainWindow(), DM_GETDEFID, 0, 0);
    EXPECT_EQ(HIWORD(defId), DC_HASDEFID);
    EXPECT_EQ(LOWORD(defId), IDOK);
}

TEST_F(MainWindowAsOpened, IsCentredInTheWorkArea) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(app_->MainWindow(), MONITOR_DEFAULTTOPRIMARY), &monitor));
    ASSERT_NE(monitor.dwFlags & MONITORINFOF_PRIMARY, 0u);
    const RECT work = monitor.rcWork;
    RECT window{};
    GetWindowRect(app_->MainWindow(), &window);
    SCOPED_TRACE("work area " + Describe(work) + ", window " + Describe(window));
    // The template says (0, 0); centred, the margins on either side differ
    // by the one pixel that halving an odd difference leaves at most.
    EXPECT_LE(std::abs((window.left - work.left) - (work.right - window.right)), 1);
    EXPECT_LE(std::abs((window.top - work.top) - (work.bottom - window.bottom)), 1);
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
}

TEST_F(MainWindowAsOpened, ResultFieldsAreReadOnly) {
    for (const int id : kResultFields) {
        SCOPED_TRACE("field " + std::to_string(id));
        EXPECT_NE(GetWindowLongW(app_->Control(id), GWL_STYLE) & ES_READONLY, 0);
    }
}

// Looks for the diagram in `shot` at offsets around (dx, dy); returns the
// fewest differing pixels and where.
struct Placement {
    int dx = 0, dy = 0;
    std::size_t differences = SIZE_MAX;
};

Placement FindImage(const ScreenPixels& shot, const ScreenPixels& image, int dx, int dy) {
    Placement best;
    for (int oy = dy - 1; oy <= dy + 1; ++oy) {
        for (int ox = dx - 1; ox <= dx + 1; ++ox) {
            std::size_t differences = 0;
            for (int y = std::max(0, oy); y < std::min(shot.height, oy + image.height); ++y) {
                for (int x = std::max(0, ox); x < std::min(shot.width, ox + image.width); ++x) {
                    if (shot.At(x, y) != image.At(x - ox, y - oy)) ++differences;
                }
            }
            if (differences < best.differences) best = Placement{ox, oy, differences};
        }
    }
    return best;
}

TEST_F(MainWindowAsOpened, PictureShowsTheDiagramCentredAndUnscaled) {
    const std::vector<ControlView> controls = ReadControls(app_->MainWindow());
    ASSERT_GT(controls.size(), kPictureIndex);
    const HWND picture = controls[kPictureIndex].window;
    EXPECT_NE(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);

    const ScreenPixels image = ReadBitmapFile(ResourcePath("axes_diagram.bmp"));
    ASSERT_EQ(image.width, 224);
    ASSERT_EQ(image.height, 215);
    RECT area{};
    GetWindowRect(picture, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    const int centredX = (width - image.width) / 2, centredY = (height - image.height) / 2;

    // The first paint may still be on its way: look until the diagram shows.
    ScreenPixels shot;
    Placement found;
    WaitUntil([&] {
        shot = CaptureScreen(area);
        found = FindImage(shot, image, centredX, centredY);
        return found.differences == 0;
    });
    ASSERT_EQ(found.differences, 0u) << "the diagram is not shown pixel for pixel near (" << centredX << ", "
                                     << centredY << ") of a " << width << "x" << height << " picture";
    // Centred: the margins differ by at most the pixel an odd difference
    // leaves (negative margins are the evenly clipped parts).
    EXPECT_LE(std::abs(found.dx - (width - image.width - found.dx)), 1);
    EXPECT_LE(std::abs(found.dy - (height - image.height - found.dy)), 1);

    // Where the picture is larger than the diagram, the dialog's background.
    const RECT client = ClientRectOnScreen(app_->MainWindow());
    const std::uint32_t background =
        CaptureScreen(RECT{client.left + 1, client.top + 1, client.left + 2, client.top + 2}).At(0, 0);
    std::size_t outside = 0, notBackground = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (x >= found.dx && x < found.dx + image.width && y >= found.dy && y < found.dy + image.height) continue;
            ++outside;
            if (shot.At(x, y) != background) ++notBackground;
        }
    }
    EXPECT_EQ(notBackground, 0u) << "of " << outside << " pixels around the diagram; background " << Hex(background);
}

}  // namespace
