// Exact decimal rounding of doubles: the common first step of every number
// text this program writes.
//
// Library printf conversions round the exact value once, ties to even. Our
// texts instead round the exact value to 17 significant digits, halves away
// from zero, and round those digits again to what is shown. This header
// provides the first rounding; the text rules live beside it.
#pragma once

#include <cstdint>

// A magnitude rounded to 17 significant digits: digits * 10^(exponent - 16).
// For a non-zero magnitude 10^16 <= digits < 10^17 and `exponent` is the power
// of ten of the first digit; zero is {0, 0}.
struct SeventeenDigits {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// Rounds the exact decimal value of |value| to 17 significant digits, halves
// away from zero. `value` must be finite; its sign is ignored. Most values an
// engineer types take an exact 128-bit integer path; the rest (tiny, huge and
// subnormal magnitudes) take an exact big-integer expansion.
SeventeenDigits RoundToSeventeenDigits(double value);

// The same by the big-integer expansion alone, for every finite value. Kept
// callable so that tests can hold the fast path against it.
SeventeenDigits RoundToSeventeenDigitsSlow(double value);
