#include "wnd.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data_exchange.h"
#include "exceptions.h"
#include "win_app.h"

namespace {

// The program has at most two windows of its own at a time, all on one
// thread: a small list is the whole handle table.
std::vector<std::pair<HWND, CWnd*>>& HandleTable() {
    static std::vector<std::pair<HWND, CWnd*>> table;
    return table;
}

RECT WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) return info.rcWork;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Gives one dispatch a clear default-processing request for as long as its
// handler runs, and puts the outer dispatch's request back on every way out.
class DefaultRequestScope {
public:
    explicit DefaultRequestScope(bool& requested) : m_requested(requested), m_outer(requested) { m_requested = false; }
    ~DefaultRequestScope() { m_requested = m_outer; }
    DefaultRequestScope(const DefaultRequestScope&) = delete;
    DefaultRequestScope& operator=(const DefaultRequestScope&) = delete;

    // Whether the handler of this dispatch called Default().
    bool Requested() const { return m_requested; }

private:
    bool& m_requested;
    const bool m_outer;
};

}  // namespace

CWnd::~CWnd() {
    if (m_pfnSuper != nullptr) {
        // A control that outlives its object returns to its class.
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        Detach();
        return;
    }
    if (m_hWnd != nullptr) {
        const HWND hwnd = m_hWnd;
        Detach();
        DestroyWindow(hwnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    for (const auto& [handle, wnd] : HandleTable()) {
        if (handle == hwnd) return wnd;
    }
    return nullptr;
}

void CWnd::Attach(HWND hwnd) {
    m_hWnd = hwnd;
    HandleTable().emplace_back(hwnd, this);
}

void CWnd::Detach() {
    auto& table = HandleTable();
    table.erase(std::remove_if(table.begin(), table.end(), [this](const auto& entry) { return entry.second == this; }),
                table.end());
    m_hWnd = nullptr;
}

bool CWnd::SubclassDlgItem(int nID, const CWnd* pParent) {
    const HWND control = GetDlgItem(pParent->GetSafeHwnd(), nID);
    if (control == nullptr || m_hWnd != nullptr || FromHandlePermanent(control) != nullptr) return false;
    Attach(control);
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassedWindowProc)));
    if (m_pfnSuper == nullptr) {
        Detach();
        return false;
    }
    return true;
}

LRESULT CALLBACK CWnd::SubclassedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (wnd == nullptr || wnd->m_pfnSuper == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC super = wnd->m_pfnSuper;
    if (message == WM_NCDESTROY) {
        // The window's last message: give it back to its class, and let the
        // object go before the window does.
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
        wnd->m_pfnSuper = nullptr;
        wnd->Detach();
        return CallWindowProcW(super, hwnd, message, wParam, lParam);
    }
    // No exception may unwind through the system's code: report it like
    // any other failure and carry on.
    try {
        LRESULT result = 0;
        if (wnd->OnWndMsg(message, wParam, lParam, result)) return result;
    } catch (...) {
        AfxReportCurrentException();
        return 0;
    }
    return CallWindowProcW(super, hwnd, message, wParam, lParam);
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (...) {
        // A validation failure has been shown already; anything else is
        // reported now.
        AfxReportCurrentException();
        return FALSE;
    }
}

void CWnd::PostNcDestroy() {}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (message == WM_COMMAND) {
        const UINT id = LOWORD(wParam), code = HIWORD(wParam);
        const DefaultRequestScope request(m_defaultRequested);
        if (OnCmdMsg(id, code)) return !request.Requested();
        // Commands no window handles go to the application with the window
        // they came from, as ID_HELP does.
        CWinApp* app = AfxGetApp();
        return code == 0 && lParam == 0 && app != nullptr && app->OnCmdMsg(id, code, this);
    }

    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (entry == nullptr) return false;
    const DefaultRequestScope request(m_defaultRequested);
    switch (entry->nSig) {
    case AfxSig::v_v:
        (this->*entry->pfn.v_v)();
        break;
    case AfxSig::v_u_l:
        (this->*entry->pfn.v_u_l)(static_cast<UINT>(wParam), lParam);
        break;
    case AfxSig::v_h_pt:
        (this->*entry->pfn.v_h_pt)(reinterpret_cast<HWND>(wParam),
                                   POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        break;
    case AfxSig::v_u_u_u:
        (this->*entry->pfn.v_u_u_u)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig::hcursor_v:
        result = reinterpret_cast<LRESULT>((this->*entry->pfn.hcursor_v)());
        break;
    case AfxSig::v_w:  // commands only, answered above
    case AfxSig::end:
        return false;
    }
    return !request.Requested();
}

void CWnd::CenterWindow() {
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    const HWND owner = GetWindow(m_hWnd, GW_OWNER);
    RECT centreOver, work;
    if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) {
        GetWindowRect(owner, &centreOver);
        work = WorkAreaOf(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST));
    } else {
        work = WorkAreaOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
        centreOver = work;
    }
    const LONG width = window.right - window.left, height = window.bottom - window.top;
    LONG left = (centreOver.left + centreOver.right) / 2 - width / 2;
    LONG top = (centreOver.top + centreOver.bottom) / 2 - height / 2;
    // Keep the whole window, caption first, inside the work area.
    left = std::max(work.left, std::min(left, work.right - width));
    top = std::max(work.top, std::min(top, work.bottom - height));
    SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
