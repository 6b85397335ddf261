// Keys in the application's dialogs, before the dialog manager sees them.
//
// The platform's dialog and message-box loops belong to the system, so a
// message filter hook watches them. F1 pressed without Shift, Ctrl or Alt
// in one of our dialogs becomes the command ID_HELP sent to that dialog,
// which passes it on to the application with itself. Every other message
// of such a dialog's loop is offered to the dialog's PreTranslateMessage
// first; a message it takes goes no further.
#pragma once

// Installs the hook for the calling thread; RemoveMessageFilterHook takes it
// out.
void InstallMessageFilterHook();
void RemoveMessageFilterHook();
