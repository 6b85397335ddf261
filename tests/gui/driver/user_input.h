// Presses keys and clicks the mouse through the system's input (SendInput),
// as the user's keyboard and mouse do.
//
//   ASSERT_EQ(GetForegroundWindow(), app.MainWindow());
//   TypeKey(VK_TAB, {VK_SHIFT});          // Shift+Tab in the program
//   ClickAt(CloseBoxCentre(app.MainWindow()));
//
// Keys go to the window that has the keyboard focus on the desktop: the
// foreground window's. Unlike key messages posted to a window, they also set
// the key state that GetKeyState reports, which the dialog manager reads
// for Shift+Tab and the program for F1 with Shift, Ctrl or Alt. (Measured
// under Wine: a posted WM_KEYDOWN of VK_SHIFT leaves GetKeyState(VK_SHIFT)
// up, so a posted Shift+Tab moves forward.)
#pragma once

#include <windows.h>

#include <vector>

// Presses `key` (down and up) with `modifiers` (VK_SHIFT, VK_CONTROL,
// VK_MENU) held for its duration; returns whether every event was taken.
bool TypeKey(UINT key, const std::vector<UINT>& modifiers = {});

// Moves the mouse to `point` (screen coordinates) and clicks the left
// button there as a hand does: held until the window under the pointer has
// the mouse, released a pixel to the right. Returns whether every event was
// taken.
bool ClickAt(POINT point);

// The centre of the close box in `window`'s caption, found by asking the
// window what lies under each point of its caption; (-1, -1) if none.
POINT CloseBoxCentre(HWND window);
