#include "result_field.h"

#include "menu.h"
#include "resource.h"

namespace {

// The items of the field's own editing, beside the main window's command.
enum : UINT { kCopy = 1, kSelectAll = 2 };

}  // namespace

BEGIN_MESSAGE_MAP(CResultField, CWnd)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CResultField::OnContextMenu(HWND, POINT point) {
    if (point.x == -1 && point.y == -1) {
        RECT field{};
        GetWindowRect(m_hWnd, &field);
        point = POINT{field.left, field.bottom};
    }
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));

    CMenu menu;
    menu.AppendMenu(MF_STRING | (start == end ? MF_GRAYED : 0), kCopy, L"&Copy");
    menu.AppendMenu(MF_STRING, kSelectAll, L"Select &All");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IDM_COPY_RESULTS, L"Copy all six &results as a row\tCtrl+Shift+C");
    switch (menu.TrackPopupMenu(point, m_hWnd)) {
    case kCopy:
        SendMessage(WM_COPY);
        break;
    case kSelectAll:
        SendMessage(EM_SETSEL, 0, -1);
        break;
    case IDM_COPY_RESULTS:
        ::SendMessageW(GetParent(m_hWnd), WM_COMMAND, IDM_COPY_RESULTS, 0);
        break;
    default:
        break;
    }
}
