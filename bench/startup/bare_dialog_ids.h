// The one resource of the bare dialog program.
#pragma once

#define IDD_BARE_DIALOG 100
