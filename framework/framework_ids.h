// Identifiers that belong to the framework layer rather than to the
// application: its command ids, its own strings and help context bases.
// Also read by the resource compiler, so only #define lines.
#pragma once

// The help command, answered by CWinApp::OnHelp with the dialog it came
// from.
#define ID_HELP 0xE146

// Framework strings in the application's string table.
#define AFX_IDP_FAILED_TO_LAUNCH_HELP 0xF107  // 61703: "Failed to launch help."
#define AFX_IDP_PARSE_REAL 0xF111             // 61713: "Please enter a number."

// Help context of a dialog: this base plus the dialog's template id.
#define HID_BASE_RESOURCE 0x20000
