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
// engineer types take an exact 128-bit integer path; other magnitudes below
// 1e17, subnormals included, an exact big-integer product and shift; larger
// ones an exact shift and division by powers of five.
SeventeenDigits RoundToSeventeenDigits(double value);

// The same from the full exact decimal expansion, for every finite value.
// Simple and slow; tests hold the faster paths against it.
SeventeenDigits RoundToSeventeenDigitsSlow(double value);
