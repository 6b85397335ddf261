// Which fields of a converted table a workbook holds as numbers, and the
// number format that shows each as its text does.
//
// A field is a number when its text is a number written as a spreadsheet
// writes one and its double holds every digit: an optional minus, an
// integer part without leading zeros, an optional fraction after the
// table's decimal mark, and an optional exponent after a mantissa of one
// non-zero digit ("12.3", "-0.0", "1000", "0.30000000000000004",
// "1.5e-07"), with at most 17 significant digits that a double reads back
// unchanged. So the converter's results in either digit style, its
// ratios, and an engineer's loads typed as 1000 or 12.50 are numbers; a
// key such as 007, a +5, a 1,234 with a thousands separator, a .5, a
// serial number of 18 digits, "inf" and anything else stay text, as typed.
//
// The cell stores the field's own text (with a full stop for its decimal
// mark), so a reader of the stored value, the converter's own included,
// reads the very digits of the delimited output. The format shows as many
// decimals as the text has ("0.0" for a one-decimal result, "0.00" for
// 12.50, "0" for 1000), in exponent form for a text in exponent form
// ("0.0E+00" for 1.5e-07). Spreadsheets show at most 15 significant
// digits and pad past them with zeros that are not the value's: the
// format keeps to 15, so a full double of 17 digits is shown rounded to
// 15 (the cell and its formula bar hold the double itself). A negative
// zero ("-0.0", a result that rounds to zero from below) is stored as its
// text and shown as 0.0: a spreadsheet has one zero, and a result left as
// text would be the one cell of its column that sums and comparisons skip.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct NumberCell {
    std::string value;   // the text a cell stores, with a full stop
    std::string format;  // the number format's code
};

// The number cell of the field `text`, whose decimal mark is
// `decimalMark`; none for a field that stays text.
std::optional<NumberCell> NumberCellOf(std::string_view text, char decimalMark);
