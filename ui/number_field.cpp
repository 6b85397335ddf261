#include "number_field.h"

#include <algorithm>
#include <optional>

#include "clipboard.h"
#include "message_box.h"
#include "number_exchange.h"

BEGIN_MESSAGE_MAP(CNumberField, CWnd)
    ON_WM_KEYDOWN()
    ON_WM_PASTE()
END_MESSAGE_MAP()

void CNumberField::OnKeyDown(UINT nChar, UINT, UINT) {
    const auto isDown = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    if (nChar == VK_INSERT && isDown(VK_SHIFT) && !isDown(VK_CONTROL) && !isDown(VK_MENU)) {
        SendMessage(WM_PASTE);
    } else {
        Default();
    }
}

void CNumberField::OnPaste() {
    const HWND dialog = GetParent(m_hWnd);
    const int id = GetDlgCtrlID(m_hWnd);
    const auto field = std::find(kRowFields.begin(), kRowFields.end(), id);
    if (field == kRowFields.end()) {
        Default();
        return;
    }

    // Step 1: the clipboard's text, read once. While another program holds
    // the clipboard nothing is pasted: the edit control, trying a moment
    // later, could paste a whole row into this one field.
    std::optional<CString> text;
    {
        const CClipboard clipboard(dialog);
        if (!clipboard.IsOpen()) {
            MessageBeep(MB_OK);
            return;
        }
        text = clipboard.GetText();
    }
    if (!text) {
        Default();
        return;
    }

    // Step 2: a row fills the fields, a refused one changes nothing.
    const auto firstField = static_cast<std::size_t>(field - kRowFields.begin());
    const PastedText pasted = ReadPastedText(*text, firstField);
    switch (pasted.kind) {
    case PasteKind::kOneValue:
        Default();
        break;
    case PasteKind::kRefused:
        // The box gives the focus back to this field when it closes.
        AfxMessageBox(pasted.message.c_str(), MB_OK);
        break;
    case PasteKind::kRow: {
        for (std::size_t i = 0; i < pasted.values.size(); ++i) {
            SetNumberFieldText(GetDlgItem(dialog, kRowFields[firstField + i]), pasted.values[i]);
        }
        // The caret after the text, as after any paste.
        const int length = GetWindowTextLengthW(m_hWnd);
        SendMessage(EM_SETSEL, static_cast<WPARAM>(length), length);
        break;
    }
    }
}
