// The text of one local load component, as a read-only result field shows it.
#pragma once

#include <cstddef>
#include <string>

// Room for the longest text, a negative value next to the largest double:
// a sign, 309 integer digits, the point and one decimal.
constexpr std::size_t kLoadValueTextCapacity = 320;

// Writes the text of `value` into `out` (no terminator) and returns its
// length. The text is the sign when the sign bit is set, the integer part,
// a full stop and one decimal, blank-padded on the right to nine characters.
// The digits come from the exact value rounded to 17 significant digits,
// halves away from zero, then to one decimal by the second decimal digit
// alone: 0.25 gives "0.3", 1.45 gives "1.5", -0.04 gives "-0.0". Infinities
// and not-a-number give "inf", "-inf" and "nan", padded alike.
std::size_t WriteLoadValueText(double value, char* out);

// The same text without the padding blanks: "-0.0", "12.5", "inf".
std::size_t WriteUnpaddedLoadValueText(double value, char* out);

// The same text as a string.
std::string FormatLoadValue(double value);
