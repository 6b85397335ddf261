#include "menu.h"

CMenu::CMenu() : m_hMenu(CreatePopupMenu()) {}

CMenu::~CMenu() {
    if (m_hMenu != nullptr) DestroyMenu(m_hMenu);
}

bool CMenu::AppendMenu(UINT flags, UINT_PTR id, const wchar_t* text) {
    return m_hMenu != nullptr && ::AppendMenuW(m_hMenu, flags, id, text) != FALSE;
}

UINT CMenu::TrackPopupMenu(POINT point, HWND owner) const {
    if (m_hMenu == nullptr) return 0;
    const BOOL chosen = ::TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                         point.x, point.y, 0, owner, nullptr);
    return static_cast<UINT>(chosen);
}
