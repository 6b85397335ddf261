// Numbers in table fields as spreadsheets in any locale write them: the
// strict rule (one number and nothing else but blanks), with the decimal
// mark of the table, a full stop or a comma, and the Unicode minus sign
// U+2212 taken as "-".
//
// Thousands separators are read only where no locale reads them otherwise:
// groups of three after the other mark, then the table's decimal mark with
// decimals ("1,234.5" with a full stop, "1.234,5" with a comma). "1,523",
// "1 523" or "12,500,000" are refused: the same text means a thousand
// times more or less in another locale, or the mark is not the table's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "table/data_error.h"
#include "table/strict_number.h"

// TryReadTableNumber for a field that is not one number in the table's
// marks: a number in groups of three, or no number at all.
bool TryReadGroupedTableNumber(std::string_view field, char decimalMark, std::string& scratch, double* value);

// Sets `value` to the value of `field` and returns true, or returns false
// when the field is not one number with `decimalMark` ('.' or ',') as its
// decimal separator. The decimal mark and U+2212 are marks of the scan
// (NumberMarks), so the field itself is read; only a number in groups of
// three is read from its digits without the separators, copied into
// `scratch`, which hold the same decimal value. Either way the result is
// the correctly rounded double of the number written. The usual case is
// read here, without a further call: a table's every field takes it.
inline bool TryReadTableNumber(std::string_view field, char decimalMark, std::string& scratch, double* value) {
    return TryReadStrictNumber(field, value, {decimalMark, true}) ||
           TryReadGroupedTableNumber(field, decimalMark, scratch, value);
}

// The same, the value or nothing.
inline std::optional<double> ReadTableNumber(std::string_view field, char decimalMark, std::string& scratch) {
    double value;
    if (TryReadTableNumber(field, decimalMark, scratch, &value)) return value;
    return std::nullopt;
}

// For a field that ReadTableNumber refused: the hint towards the other
// decimal mark when the field is a number with it and that mark is not the
// table's `delimiter`; otherwise none.
DataHint OtherDecimalMarkHint(std::string_view field, char decimalMark, char delimiter, std::string& scratch);

// Writes the decimal separator of a number text in `text` as `decimalMark`.
void UseDecimalMark(char* text, std::size_t length, char decimalMark);
