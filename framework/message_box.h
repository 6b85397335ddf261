// AfxMessageBox: the application's modal message boxes.
//
// Every box is captioned with the application name and owned by the main
// window (or the popup it last activated), which it disables while open.
// A box whose caller asks for no icon and whose buttons are OK or OK and
// Cancel gets the exclamation icon.
#pragma once

#include <windows.h>

// Shows `text` and returns the button the user chose.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK);

// Shows string resource `promptId` and returns the button the user chose.
int AfxMessageBox(UINT promptId, UINT type = MB_OK);
