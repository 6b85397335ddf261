// How far a local load component uses its allowable: the ratio, its text
// and whether it exceeds.
//
// The ratio is |local| / allowable as the double division gives it, from
// the full local value, not from its one-decimal text. A ratio exceeds when
// it is above 1 as computed: exactly 1 is within the allowable. The text
// rounds the ratio to two decimals, so 1.004 is written "1.00" and exceeds,
// and 0.996 is written "1.00" and does not; the decision never comes from
// the rounded text.
#pragma once

#include <cstddef>
#include <string>

#include "fixed_decimal_text.h"

constexpr std::size_t kRatioTextCapacity = kFixedDecimalTextCapacity;

// |local| / allowable; `allowable` is positive and finite.
double LoadRatio(double local, double allowable);

// Whether `ratio` exceeds the allowable: above 1, or not a number (an
// infinite load against a limit cannot be shown to stay within it).
bool RatioExceeds(double ratio);

// Writes the ratio with two decimals (see fixed_decimal_text.h) into `out`
// and returns its length: 0.125 gives "0.13", 1.004 "1.00", infinity "inf".
std::size_t WriteRatioText(double ratio, char* out);

// The same text as a string.
std::string FormatRatio(double ratio);
