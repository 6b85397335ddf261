// The program starts, translates the worked example and answers the probe.
#include <gtest/gtest.h>

#include "app_session.h"
#include "probe_client.h"
#include "resource.h"

namespace {

TEST(Smoke, TranslatesTheWorkedExampleAt30Degrees) {
    AppSession app;
    // The expected title ends in a space, which the exact comparison includes.
    EXPECT_EQ(AppSession::WindowText(app.MainWindow()), L"Halvergast ");
    const std::pair<int, const wchar_t*> inputs[] = {
        {IDC_GLOBAL_FX, L"100"}, {IDC_GLOBAL_FY, L"200"}, {IDC_GLOBAL_FZ, L"300"},   {IDC_GLOBAL_MX, L"10"},
        {IDC_GLOBAL_MY, L"20"},  {IDC_GLOBAL_MZ, L"30"},  {IDC_LOCAL_X_ANGLE, L"30"}};
    for (const auto& [id, text] : inputs) app.SetText(id, text);
    app.PressKey(VK_RETURN);
    // The result fields are polled because the key press need not be handled at once; the two
    // checks below read a single time. At 30 degrees the numbers fit 100 cos 30 - 300 sin 30 =
    // -63.4 for the first force, -(100 sin 30 + 300 cos 30) = -309.8 for the second, and the
    // global Y moment 20 unchanged as the local Z moment. Texts are padded with spaces to nine
    // characters.
    ASSERT_TRUE(WaitUntil([&] { return app.Text(IDC_LOCAL_FX) == L"-63.4    "; })) << app.Text(IDC_LOCAL_FX).c_str();
    EXPECT_EQ(app.Text(IDC_LOCAL_FY), L"-309.8   ");
    EXPECT_EQ(app.Text(IDC_LOCAL_MZ), L"20.0     ");
}

TEST(Smoke, ProbeReadsTheSystemMenuInProcess) {
    AppSession app;
    ProbeClient probe(app.ThreadId());
    const std::wstring menu = probe.Ask(app.MainWindow(), kProbeSystemMenu);
    EXPECT_NE(menu.find(L"16\t0\tParvolent 정보(&A)...\n"), std::wstring::npos) << menu.size();
    // Dialog units scale with the dialog's font, so the expected pixel size is computed from 350
    // by 178 units, not fixed here.
    const RECT client = probe.MapDialogRect(app.MainWindow(), RECT{0, 0, 350, 178});
    RECT actual{};
    GetClientRect(app.MainWindow(), &actual);
    EXPECT_EQ(client.right, actual.right);
    EXPECT_EQ(client.bottom, actual.bottom);
}

}  // namespace
