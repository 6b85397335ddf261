#include "windows/console_owner.h"

#include <windows.h>

namespace {

// GetConsoleMode succeeds only for a console handle; _isatty also holds for
// the NUL device.
bool IsConsoleHandle(DWORD standardHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

}  // namespace

bool IsOnlyProcessOnConsole(const ConsoleState& state) {
    return state.processCount == 1 && state.inputIsConsole && state.outputIsConsole;
}

ConsoleState CurrentConsoleState() {
    // Room for two: whether there is a second process is all that counts.
    DWORD processes[2];
    ConsoleState state;
    state.processCount = GetConsoleProcessList(processes, 2);
    state.inputIsConsole = IsConsoleHandle(STD_INPUT_HANDLE);
    state.outputIsConsole = IsConsoleHandle(STD_OUTPUT_HANDLE);
    return state;
}
