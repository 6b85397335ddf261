// The number rule of table fields and command-line values: one number and
// nothing else but blanks.
//
// The number itself follows the dialog's accepted-number rules (sign,
// digits, decimal mark, exponent; no infinity or hexadecimal syntax), with
// the marks given (NumberMarks: the dialog's full stop and "-" unless
// told). The dialog reads the longest number prefix and drops the rest;
// here the rest must be blank, so that "1,5", "12 kN" or "1.5.2" are
// reported instead of being read as 1, 12 and 1.5 somewhere in the middle
// of a batch.
#pragma once

#include <optional>
#include <string_view>

#include "short_decimal.h"

// TryReadStrictNumber for every field that is not a short plain decimal.
bool TryReadOtherStrictNumber(std::string_view field, double* value, NumberMarks marks);

// Sets `value` to the value of `field` and returns true, or returns false
// when the field is not exactly one number in `marks` between optional
// blanks. A
// short plain decimal, a table's usual field, is read here without a
// further call. (A result crossing a call as std::optional<double> costs a
// stall per field with common compilers, so the loops take this form.)
inline bool TryReadStrictNumber(std::string_view field, double* value, NumberMarks marks = {}) {
    return TryReadShortDecimal(field, value, marks.decimalMark) || TryReadOtherStrictNumber(field, value, marks);
}

// The same, the value or nothing.
inline std::optional<double> ReadStrictNumber(std::string_view field) {
    double value;
    if (TryReadStrictNumber(field, &value)) return value;
    return std::nullopt;
}
