// How far a local load component uses its allowable: the ratio, its text
// and whether it exceeds.
//
// The ratio is |local| / allowable as the double division gives it, from
// the full local value, not from its one-decimal text. A ratio exceeds when
// it is above 1 at 15 significant digits: the rotation's remainder of about
// 1e-16 at whole quarter turns (a load of 2000 at 0 degrees, with -3000
// beside it, comes out as 2000.0000000000005) is no excess, while 1.004 and
// 1.00000001 are. The text rounds the ratio to two decimals, so 1.004 is
// written "1.00" and exceeds, and 0.996 is written "1.00" and does not; the
// decision never comes from the two-decimal text.
#pragma once

#include <cstddef>
#include <string>

#include "fixed_decimal_text.h"

constexpr std::size_t kRatioTextCapacity = kFixedDecimalTextCapacity;

// |local| / allowable; `allowable` is positive and finite.
double LoadRatio(double local, double allowable);

// Whether `ratio` exceeds the allowable: above 1 once rounded to 15
// significant digits, halves away from zero, or not a number (an infinite
// load against a limit cannot be shown to stay within it).
bool RatioExceeds(double ratio);

// Writes the ratio with two decimals (see fixed_decimal_text.h) into `out`
// and returns its length: 0.125 gives "0.13", 1.004 "1.00", infinity "inf".
std::size_t WriteRatioText(double ratio, char* out);

// The same text as a string.
std::string FormatRatio(double ratio);
