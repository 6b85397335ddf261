// Default() asks for the platform's processing of the message being handled
// and of no other. A handler that dispatches a message of its own (a modal
// box opened from a command, a system command that arrives meanwhile) must
// find its own message's request as it left it: a request made by the
// nested handler does not leak out, and the nested dispatch does not clear
// the outer handler's request.
//
// The observable effect: an outer WM_SYSCOMMAND SC_CLOSE that goes on to
// the platform closes the dialog (the platform turns it into IDCANCEL); one
// that was handled leaves it open. An outer WM_QUERYDRAGICON that goes on
// to the platform answers with the platform's icon instead of the handler's.
#include <gtest/gtest.h>

#include <windows.h>

#include "dialog.h"
#include "test_dialog_ids.h"
#include "win_app.h"

namespace {

// Whether a handler asks for the platform's default processing.
enum class Processing { Handled, Default };

// Commands of the test dialog, and a system command the platform does not
// know, which its default processing ignores.
constexpr UINT kRunCommand = 1001;
constexpr UINT kFinished = 1002;
constexpr UINT kNestedSysCommand = 0x0120;

const char* Name(Processing processing) { return processing == Processing::Handled ? "handled" : "Default()"; }

// On its first idle moment, sends itself one outer message whose handler
// first decides its own processing, then sends a nested WM_SYSCOMMAND, then
// returns; then it ends with kFinished unless the platform closed it first.
class NestingDialog : public CDialog {
public:
    NestingDialog(UINT outerMessage, Processing outer, Processing nested)
        : CDialog(IDD_TEST_DIALOG), m_outerMessage(outerMessage), m_outer(outer), m_nested(nested) {}

    HCURSOR m_dragIconAnswer = nullptr;  // what the outer WM_QUERYDRAGICON returned
    const HCURSOR m_handlersCursor = LoadCursorW(nullptr, IDC_CROSS);

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        PostMessageW(m_hWnd, WM_COMMAND, kRunCommand, 0);
        return TRUE;
    }

    void OnRun() {
        const LRESULT answer = SendMessage(m_outerMessage, m_outerMessage == WM_SYSCOMMAND ? SC_CLOSE : 0, 0);
        if (m_outerMessage == WM_QUERYDRAGICON) m_dragIconAnswer = reinterpret_cast<HCURSOR>(answer);
        // Posted after anything the outer message's default processing
        // posted, such as the IDCANCEL of a close.
        PostMessageW(m_hWnd, WM_COMMAND, kFinished, 0);
    }

    void OnFinished() { EndDialog(kFinished); }

    void OnSysCommand(UINT nID, LPARAM) {
        if (nID == kNestedSysCommand) {
            if (m_nested == Processing::Default) Default();
            return;
        }
        OuterHandler();
    }

    HCURSOR OnQueryDragIcon() {
        OuterHandler();
        return m_handlersCursor;
    }

    DECLARE_MESSAGE_MAP()

private:
    void OuterHandler() {
        if (m_outer == Processing::Default) Default();
        SendMessage(WM_SYSCOMMAND, kNestedSysCommand, 0);
    }

    UINT m_outerMessage;
    Processing m_outer, m_nested;
};

BEGIN_MESSAGE_MAP(NestingDialog, CDialog)
    ON_COMMAND(kRunCommand, &NestingDialog::OnRun)
    ON_COMMAND(kFinished, &NestingDialog::OnFinished)
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

// The dialog template is a resource of this test program.
CWinApp theApp(L"framework_tests");

class NestedDispatch : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxWinInit(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW)); }
};

struct CloseCase {
    Processing outer, nested;
    INT_PTR result;  // IDCANCEL when the outer close reached the platform
};

const CloseCase kCloseCases[] = {
    {Processing::Handled, Processing::Default, kFinished},
    {Processing::Handled, Processing::Handled, kFinished},
    {Processing::Default, Processing::Handled, IDCANCEL},
    {Processing::Default, Processing::Default, IDCANCEL},
};

TEST_F(NestedDispatch, AnOuterSysCommandReachesThePlatformOnlyWhenItsOwnHandlerAsks) {
    for (const CloseCase& c : kCloseCases) {
        NestingDialog dialog(WM_SYSCOMMAND, c.outer, c.nested);
        EXPECT_EQ(dialog.DoModal(), c.result)
            << "outer SC_CLOSE " << Name(c.outer) << ", nested WM_SYSCOMMAND " << Name(c.nested);
    }
}

TEST_F(NestedDispatch, AnOuterResultComesFromItsHandlerWhateverTheNestedHandlerAsks) {
    for (const Processing nested : {Processing::Default, Processing::Handled}) {
        NestingDialog dialog(WM_QUERYDRAGICON, Processing::Handled, nested);
        ASSERT_EQ(dialog.DoModal(), static_cast<INT_PTR>(kFinished));
        EXPECT_EQ(dialog.m_dragIconAnswer, dialog.m_handlersCursor)
            << "outer WM_QUERYDRAGICON handled, nested WM_SYSCOMMAND " << Name(nested);
    }
}

}  // namespace
