// The texts of numbers that the converter writes into its output: a
// result value in either digit style, and the angle of an added angle
// column. The dialog's one-decimal text that the first style keeps is
// core's (load_value_text.h).
#pragma once

#include <cstddef>

#include "load_value_text.h"
#include "loads/loads_settings.h"

// Room for the longest text of either style.
constexpr std::size_t kValueTextCapacity = kLoadValueTextCapacity;

// WriteValueText in the kShortest style.
std::size_t WriteShortestValueText(double value, char* out);

// The text of an angle in degrees as a table records it: the fewest digits
// that read back to exactly `degrees`, in plain form for every angle from
// 1e-4 to the plausible bound ("100000", "22.5", "0.0001"), where the
// shortest form would write an engineer's 100000 as "1e+05"; in the
// shortest form below.
std::size_t WriteAngleText(double degrees, char* out);

// Writes the text of `value` into `out` (no terminator) and returns its
// length.
//
// kOneDecimal: the dialog's result text (FormatLoadValue) without its
// padding blanks, "-0.0" and "inf" included.
// kShortest: the fewest significant digits that read back to exactly
// `value` under the number rules, in plain or exponent form, whichever is
// shorter ("0.1", "-0", "1e+22", "1.5e-07"); "inf", "-inf" and "nan" for
// the values that have no number text.
inline std::size_t WriteValueText(double value, DigitStyle style, char* out) {
    return style == DigitStyle::kShortest ? WriteShortestValueText(value, out) : WriteUnpaddedLoadValueText(value, out);
}
