// The decision whether parvolent-cli.exe has its console to itself, and so
// waits for Enter before its window closes. Windows only.
#include <gtest/gtest.h>

#include "windows/console_owner.h"

namespace {

struct OwnerCase {
    const char* when;
    ConsoleState state;
    bool alone;
};

// clang-format off
const OwnerCase kCases[] = {
    {"started from Explorer",                                  {1, true, true},    true},
    {"started from a command prompt",                          {2, true, true},    false},
    {"without a console",                                      {0, false, false},  false},
    {"input from a file or a pipe",                            {1, false, true},   false},
    {"output to a file or a pipe (Wine from a Unix terminal)", {1, true, false},   false},
};
// clang-format on

TEST(ConsoleOwner, AloneOnlyWhenStartedFromExplorer) {
    for (const OwnerCase& c : kCases) EXPECT_EQ(IsOnlyProcessOnConsole(c.state), c.alone) << c.when;
}

// Run by the test driver, whose streams are files or pipes, the program
// never counts as started from Explorer, and so never waits.
TEST(ConsoleOwner, ATestRunIsNotAlone) { EXPECT_FALSE(IsOnlyProcessOnConsole(CurrentConsoleState())); }

}  // namespace
