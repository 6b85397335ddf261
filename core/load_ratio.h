// How far a local load component uses its allowable: the ratio, its text
// and whether it exceeds.
//
// The check takes its ratios from the exact rotation (exact_verdict.h),
// which makes a ratio above 1 exactly when its load exceeds; LoadRatio is
// |local| / allowable as the double division gives it, for a load that is
// not finite. The text rounds the ratio to two decimals, so 1.004 is
// written "1.00" and exceeds, and 0.996 is written "1.00" and does not; the
// decision never comes from the two-decimal text.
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

// The text for a summary: FormatRatio's, but a ratio above 1 that it
// writes "1.00" gets the decimals up to the first that is not 0 in its 17
// significant digits, rounded there, halves away from zero: 1 + 2^-52
// gives "1.0000000000000002", 1.0000000019 gives "1.000000002".
std::string FormatRatioApartFromOne(double ratio);
