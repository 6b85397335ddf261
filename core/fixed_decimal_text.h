// The digits of a value with a fixed number of decimals, rounded twice: the
// exact value to 17 significant digits, halves away from zero, then those
// digits to the decimals shown, halves away from zero again. Every number
// text this program writes with fixed decimals comes from here, so that it
// never depends on the C library's printf.
#pragma once

#include <cstddef>

// Room for the longest text, a negative value next to the largest double
// with three decimals: a sign, 309 integer digits, the point, the decimals.
constexpr std::size_t kFixedDecimalTextCapacity = 320;

// Writes `value` with `decimals` decimals (1 to 3) into `out` (no
// terminator, no padding) and returns its length. The sign bit alone decides
// the sign, so -0.04 gives "-0.0" with one decimal. D being the 17-digit
// rounding of |value|, the shown digits are D rounded by its first digit
// below the last one shown, which alone decides whether D lies at or above
// a half. Infinities and not-a-number give "inf", "-inf" and "nan".
std::size_t WriteFixedDecimalText(double value, int decimals, char* out);
