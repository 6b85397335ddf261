// What a workbook's number format makes of a number, for the reader to
// give a cell as a spreadsheet saved as CSV shows it: a date or a time of
// day, an elapsed time, or a plain number.
//
// A spreadsheet stores a date as its serial number, the days since its
// epoch with the time of day as the fraction, and only the cell's number
// format (styles.xml: the cell's xf in cellXfs, its numFmtId) tells it is
// one. A date is given as ISO text ("2024-01-02", "2024-01-02 08:30:00",
// "08:30:00"), never as its serial (45293), so that a date in a title
// passes as text and one in a load cell is refused as not a number. Every
// other format (percent, currency, thousands, fractions, scientific) leaves
// the number as its stored decimal text: the digits the workbook holds,
// which the loads read exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class NumberFormatKind : std::uint8_t {
    kNumber,    // any format but those below
    kDate,      // a date without a time: d, m or y, no h or s
    kTime,      // a time of day: h or s, no d or y
    kDateTime,  // both
    kElapsed,   // a time counted past a day: [h], [m] or [s]
};

// The kind of the built-in format `id` (ECMA-376 Part 1, 18.8.30): 14 to
// 17 and the East Asian dates 27 to 36 and 50 to 58 dates, 18 to 21 and 45
// and 47 times, 22 a date with its time, 46 ([h]:mm:ss) elapsed; any other
// a number.
NumberFormatKind BuiltInFormatKind(std::uint32_t id);

// The kind of the format code `code` ("yyyy-mm-dd h:mm", "0.0%"), by the
// letters y, d, m, h and s outside quoted text, escaped characters (\x),
// the characters after "_" and "*", and brackets; a bracket that holds only
// h, m or s ("[h]") makes it elapsed. An "m" is a month unless an h or an s
// is in the code, then a minute: a format of minutes alone is a time.
NumberFormatKind FormatCodeKind(std::string_view code);

// The text of the serial number `serial` in a format of `kind` (not
// kNumber), in the 1904 date system or the 1900 one: "2024-01-02",
// "2024-01-02 08:30:00", "08:30:00" or, elapsed, "36:00:00", to the second
// rounded to the nearest. The 1900 system counts 1900-02-29 as a day, as
// the spreadsheets do (serial 60), and day 0 is "1900-01-00". None for a
// serial that is no date: negative, or past 9999-12-31.
std::optional<std::string> SerialText(double serial, NumberFormatKind kind, bool date1904);
