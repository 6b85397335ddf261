// F1 in the application's dialogs.
//
// The platform's dialog and message-box loops belong to the system, so a
// message filter hook watches them: F1 pressed without Shift, Ctrl or Alt
// in one of our dialogs becomes the command ID_HELP sent to that dialog,
// which passes it on to the application with itself.
#pragma once

// Installs the hook for the calling thread; RemoveHelpKeyHook takes it out.
void InstallHelpKeyHook();
void RemoveHelpKeyHook();
