#include "data_exchange.h"

#include <cwchar>

#include "exceptions.h"
#include "wnd.h"

namespace {

// The set-text step compares texts up to this many characters, the
// terminator included; longer texts are always written.
constexpr int kComparisonBuffer = 256;

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = true;
    const HWND control = GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (control == nullptr) AfxThrowNotSupportedException();
    return control;
}

void CDataExchange::Fail() {
    if (Direction() == ExchangeDirection::ReadFromControl && m_idLastControl != 0) {
        const HWND control = GetDlgItem(m_pDlgWnd->GetSafeHwnd(), static_cast<int>(m_idLastControl));
        if (control != nullptr) {
            SetFocus(control);
            if (m_bEditLastControl) SendMessageW(control, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

void AfxSetWindowText(HWND hwnd, const wchar_t* text) {
    const std::size_t newLength = std::wcslen(text);
    wchar_t current[kComparisonBuffer];
    if (newLength > static_cast<std::size_t>(kComparisonBuffer) ||
        static_cast<std::size_t>(GetWindowTextW(hwnd, current, kComparisonBuffer)) != newLength ||
        std::wcscmp(current, text) != 0) {
        SetWindowTextW(hwnd, text);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->Direction() == ExchangeDirection::ReadFromControl) {
        const int length = GetWindowTextLengthW(control);
        value.assign(static_cast<std::size_t>(length), L'\0');
        const int copied = GetWindowTextW(control, value.data(), length + 1);
        value.resize(static_cast<std::size_t>(copied));
    } else {
        AfxSetWindowText(control, value.c_str());
    }
}
