// The dialog that a bare dialog program shows: its own one-button template,
// or, built with BARE_DIALOG_PRODUCT_TEMPLATE, Parvolent.exe's main window
// from the product's resource script.
#pragma once

#ifdef BARE_DIALOG_PRODUCT_TEMPLATE
#include "resource.h"
#define IDD_BARE_DIALOG IDD_MAIN_DIALOG
#else
#define IDD_BARE_DIALOG 100
#endif
