// CMenu: a popup menu built in code, shown where the user asked for it.
//
//   CMenu menu;
//   menu.AppendMenu(MF_STRING, ID_SOMETHING, L"&Something");
//   const UINT chosen = menu.TrackPopupMenu(point, m_hWnd);   // 0: none
//
// The menu is destroyed with the object.
#pragma once

#include <windows.h>

class CMenu {
public:
    // Creates an empty popup menu.
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Appends an item (MF_STRING with `text`, MF_SEPARATOR, MF_GRAYED ...);
    // returns whether it was added.
    bool AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr);

    // Shows the menu with its top left corner at `point` (screen
    // coordinates), owned by `owner`, and returns the id of the item the
    // user chose, or 0 when the menu was dismissed. The choice is returned,
    // not sent: the caller carries it out.
    UINT TrackPopupMenu(POINT point, HWND owner) const;

private:
    HMENU m_hMenu;
};
