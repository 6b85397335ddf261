#include "data_exchange.h"

#include <cwchar>
#include <string_view>

#include "exceptions.h"
#include "framework_ids.h"
#include "message_box.h"
#include "number_text.h"
#include "wnd.h"

namespace {

// A number field's text is read into, and written from, a buffer of this
// many characters, the terminator included.
constexpr int kNumberTextBuffer = 400;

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

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    wchar_t text[kNumberTextBuffer];
    if (pDX->Direction() == ExchangeDirection::ReadFromControl) {
        const int length = GetWindowTextW(control, text, kNumberTextBuffer);
        const NumberPrefix read = ReadNumberPrefix(std::wstring_view(text, static_cast<std::size_t>(length)));
        if (!read.found) {
            AfxMessageBox(AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
        value = read.value;
    } else {
        char narrow[kNumberTextCapacity];
        const std::size_t length = WriteNumberText(value, narrow);
        for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<wchar_t>(narrow[i]);
        text[length] = L'\0';
        AfxSetWindowText(control, text);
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
