// The texts of the data errors that every table reader gives, in one place
// so that the load table and the keyed tables word them alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "table/data_error.h"

// The most columns that a message lists by name.
constexpr std::size_t kListedColumns = 20;

// "the header has "Node", "FX (N)"": the header's columns as written, each
// cut as QuoteField cuts it, for a message about a missing column. Past
// kListedColumns names the rest is counted: ", ... and 999,980 more".
std::string ColumnList(const std::vector<std::string>& columns);

// What follows the number at the start of `text`: a sign, digits with at
// most one comma or full stop among or after them; an empty text when
// there is no digit.
std::string_view TextAfterNumber(std::string_view text);

// "7 fields where the header has 8".
std::string WidthMessage(std::size_t fields, std::size_t width);

// "column Fz: "1,5" is not a number" with the hint towards a decimal comma,
// or "column Fz: no value" for a blank field; both texts are cut short.
// `decimalMark` is the one the field was read with; the other mark is
// suggested only when it is not the table's `delimiter`, which it cannot
// be. A number in groups of three ("1.523,5", "12 500") is told to go
// without thousands separators.
DataProblem NotANumberMessage(std::string_view column, std::string_view field, char decimalMark, char delimiter);
