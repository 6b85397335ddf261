// Starts the Parvolent.exe unpacked from a release zip, given by its Windows
// path in PARVOLENT_PACKAGED_EXE, and checks that its main window shows.
// run_package_tests.py runs it under Wine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app_session.h"

namespace {

TEST(PackagedProgram, ShowsItsMainWindow) {
    const wchar_t* program = _wgetenv(L"PARVOLENT_PACKAGED_EXE");
    ASSERT_NE(program, nullptr) << "PARVOLENT_PACKAGED_EXE names no program";
    AppSession app(program);
    EXPECT_TRUE(IsWindowVisible(app.MainWindow()));
    EXPECT_EQ(AppSession::WindowText(app.MainWindow()), L"Halvergast ");
    EXPECT_EQ(AppSession::WindowText(app.Control(IDOK)), L"Translate");
}

}  // namespace
