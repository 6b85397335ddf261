// The number rule of table fields and command-line values: one number and
// nothing else but blanks.
//
// The number itself follows the dialog's accepted-number rules (sign,
// digits, full stop, exponent; no infinity or hexadecimal syntax). The
// dialog reads the longest number prefix and drops the rest; here the rest
// must be blank, so that "1,5", "12 kN" or "1.5.2" are reported instead of
// being read as 1, 12 and 1.5 somewhere in the middle of a batch.
#pragma once

#include <optional>
#include <string_view>

// Returns the value of `field`, or nothing when the field is not exactly
// one number between optional blanks.
std::optional<double> ReadStrictNumber(std::string_view field);
