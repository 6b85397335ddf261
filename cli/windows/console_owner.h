// Whether parvolent-cli.exe has its console window to itself, as when
// Explorer started it: a double-click, or tables dropped on it. Such a
// window closes the moment the program ends, so its last words must wait
// for the user. Windows only.
//
// Explorer gives a console program a console of its own, and its standard
// streams are that console. From a command prompt the prompt's shell shares
// the console and its window stays. A program whose input or output is a
// file or a pipe was started by another program (a script, a test driver),
// which reads what it needs; Wine started from a Unix terminal even gives a
// program a console of its own whose output goes elsewhere.
#pragma once

// What a program knows of its console.
struct ConsoleState {
    // The processes attached to the console, this one included; 0 without
    // a console.
    unsigned long processCount = 0;
    // Whether standard input reads, and standard output writes, the console
    // rather than a file, a pipe or a device.
    bool inputIsConsole = false;
    bool outputIsConsole = false;
};

// Whether the program is the only process on its console and talks to it
// both ways: started from Explorer.
bool IsOnlyProcessOnConsole(const ConsoleState& state);

// The state of this process's console.
ConsoleState CurrentConsoleState();
