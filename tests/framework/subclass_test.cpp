// A control subclassed by SubclassDlgItem: its messages go through the
// object's table first, Default() hands one on to the control's own window
// procedure, and the control returns to its class when it is destroyed.
// The clipboard's text makes the observable effect: an edit control's own
// paste inserts it, a handled WM_PASTE does not.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "clipboard.h"
#include "dialog.h"
#include "test_dialog_ids.h"
#include "win_app.h"

namespace {

constexpr UINT kRunCommand = 1001;

// Counts the pastes it sees and hands every second one to the edit control.
class PasteCounter : public CWnd {
public:
    int m_pastes = 0;

protected:
    void OnPaste() {
        if (++m_pastes % 2 == 0) Default();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PasteCounter, CWnd)
    ON_WM_PASTE()
END_MESSAGE_MAP()

// On its first idle moment, puts a text on the clipboard, sends its edit
// control two pastes and records the control's text after each, then ends.
class PasteDialog : public CDialog {
public:
    PasteDialog() : CDialog(IDD_TEST_EDIT_DIALOG) {}

    PasteCounter m_edit;
    bool m_subclassed = false, m_subclassedTwice = false, m_placed = false;
    std::optional<CString> m_readBack;
    std::optional<CString> m_empty = CString(L"not read");
    std::vector<std::wstring> m_texts;  // the control's text after each paste

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_subclassed = m_edit.SubclassDlgItem(IDC_TEST_EDIT, this);
        PasteCounter second;
        m_subclassedTwice = second.SubclassDlgItem(IDC_TEST_EDIT, this);
        PostMessageW(m_hWnd, WM_COMMAND, kRunCommand, 0);
        return TRUE;
    }

    void OnRun() {
        {
            CClipboard clipboard(m_hWnd);
            m_placed = clipboard.SetText(L"12\t5,5");
        }
        {
            const CClipboard clipboard(m_hWnd);
            m_readBack = clipboard.GetText();
        }
        if (OpenClipboard(m_hWnd)) {
            EmptyClipboard();
            CloseClipboard();
        }
        {
            const CClipboard clipboard(m_hWnd);
            m_empty = clipboard.GetText();
        }
        {
            CClipboard clipboard(m_hWnd);
            m_placed = m_placed && clipboard.SetText(L"12\t5,5");
        }
        const HWND edit = GetDlgItem(m_hWnd, IDC_TEST_EDIT);
        for (int paste = 0; paste < 2; ++paste) {
            ::SendMessageW(edit, WM_PASTE, 0, 0);
            wchar_t text[64] = L"";
            GetWindowTextW(edit, text, 64);
            m_texts.emplace_back(text);
        }
        EndDialog(IDOK);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PasteDialog, CDialog)
    ON_COMMAND(kRunCommand, &PasteDialog::OnRun)
END_MESSAGE_MAP()

// The dialog template is a resource of this test program.
CWinApp theApp(L"framework_tests");

class Subclassing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxWinInit(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW)); }
};

TEST_F(Subclassing, RoutesTheControlsMessagesThroughTheTableFirst) {
    PasteDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_subclassed);
    EXPECT_FALSE(dialog.m_subclassedTwice) << "a control bound to two objects";
    ASSERT_TRUE(dialog.m_placed) << "the clipboard could not be had";
    EXPECT_EQ(dialog.m_readBack, std::optional<CString>(L"12\t5,5"));
    // An empty clipboard holds no text, not an empty one.
    EXPECT_EQ(dialog.m_empty, std::nullopt);
    EXPECT_EQ(dialog.m_edit.m_pastes, 2);
    // The first paste was handled, the second handed on to the control.
    EXPECT_EQ(dialog.m_texts, (std::vector<std::wstring>{L"", L"12\t5,5"}));
    // The control's destruction let the object go.
    EXPECT_EQ(dialog.m_edit.GetSafeHwnd(), nullptr);
}

}  // namespace
