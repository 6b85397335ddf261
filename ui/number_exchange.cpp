#include "number_exchange.h"

#include <string_view>

#include "framework_ids.h"
#include "message_box.h"
#include "number_text.h"

namespace {

// A number field's text is read into a buffer of this many characters, the
// terminator included; a written text is at most kNumberTextCapacity long.
constexpr int kNumberTextBuffer = 400;

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->Direction() == ExchangeDirection::ReadFromControl) {
        wchar_t text[kNumberTextBuffer];
        const int length = GetWindowTextW(control, text, kNumberTextBuffer);
        const NumberPrefix read = ReadNumberPrefix(std::wstring_view(text, static_cast<std::size_t>(length)));
        if (!read.found) {
            AfxMessageBox(AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
        value = read.value;
    } else {
        SetNumberFieldText(control, value);
    }
}

void SetNumberFieldText(HWND control, double value) {
    char narrow[kNumberTextCapacity];
    wchar_t text[kNumberTextCapacity + 1];
    const std::size_t length = WriteNumberText(value, narrow);
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<wchar_t>(narrow[i]);
    text[length] = L'\0';
    AfxSetWindowText(control, text);
}
