// The number fields' exchange: a double in an edit control, written and read
// with the core's number text rules.
//
// Number fields show 15 significant digits and read the longest number
// prefix of their text. It lives here rather than in the framework because
// those rules are the core's: the framework exchanges text only.
#pragma once

#include "data_exchange.h"

// Exchanges a double with an edit control. Reading: the first 399
// characters of the text must start with a number, else "Please enter a
// number." is shown and the exchange fails; the member changes only when a
// number was read. Writing: the number text with 15 significant digits.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// Shows `value` in the number field `control` as the writing exchange does:
// the number text with 15 significant digits, written only if the field
// shows something else.
void SetNumberFieldText(HWND control, double value);
