// An independent reference for the digit rules, built on the C library's
// exact "%.*e" conversion (glibc, and mingw-w64's own printf) and decimal
// string arithmetic, sharing no code with the core.
#pragma once

#include <string>

// The first 18 significant digits of |value|, truncated, and the power of ten
// of the first; "0" digits for zero.
struct TruncatedDigits {
    std::string digits;  // exactly 18 characters
    int exponent = 0;
};
TruncatedDigits ExactLeadingDigits(double value);

// The one-decimal result text, padded to nine characters, from the value's
// sign and its ExactLeadingDigits.
std::string ReferenceLoadValueText(double value, const TruncatedDigits& exact);

// The 15-significant-digit number text form, likewise.
std::string ReferenceNumberText(double value, const TruncatedDigits& exact);
