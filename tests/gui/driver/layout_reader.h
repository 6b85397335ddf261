// Reads the layout of a dialog from outside: the live window's controls as
// the user sees them, the pixels on the screen, and the dialog template as
// the executable stores it.
//
//   std::vector<ControlView> controls = ReadControls(app.MainWindow());
//   std::optional<DialogTemplateView> layout =
//       ReadDialogTemplate(ProgramPath(), IDD_MAIN_DIALOG, MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN));
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One child window of a dialog, read with cross-process calls.
struct ControlView {
    HWND window = nullptr;
    std::wstring className;
    int id = 0;
    std::wstring text;
    RECT clientRect{};  // in the dialog's client coordinates
    RECT screenRect{};
    DWORD style = 0;
    DWORD exStyle = 0;

    bool operator==(const ControlView& other) const;
};

// The dialog's child windows in z-order (the first on top), which is the
// order of the template.
std::vector<ControlView> ReadControls(HWND dialog);

// The client area of `window` in screen coordinates.
RECT ClientRectOnScreen(HWND window);

// One control of a DIALOGEX template.
struct TemplateItemView {
    DWORD helpId = 0, exStyle = 0, style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    WORD classAtom = 0;  // 0x80 button, 0x81 edit, 0x82 static; 0 if named
    std::wstring className;
    WORD titleOrdinal = 0;  // a resource id given as the text, or 0
    std::wstring title;
    WORD creationDataSize = 0;
};

// A DIALOGEX template.
struct DialogTemplateView {
    DWORD helpId = 0, exStyle = 0, style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu, windowClass, caption;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::wstring face;
    std::vector<TemplateItemView> items;
};

// Reads dialog template `id` in language `language` from the executable at
// `path`; nothing if it is missing or not a DIALOGEX.
std::optional<DialogTemplateView> ReadDialogTemplate(const std::wstring& path, int id, LANGID language);
