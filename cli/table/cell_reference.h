// A sheet's cells as a spreadsheet names them: columns A to Z, AA to ZZ,
// AAA to XFD (the 16,384 of a sheet), a cell its column and row ("B3").
// The one place that reads and writes column letters, for the workbook's
// reader and writer and for the messages that name a cell.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The columns of a sheet, A to XFD.
constexpr std::size_t kSheetColumns = 16384;

// The letters of `column`, counted from 1: 1 "A", 27 "AA", 16384 "XFD".
std::string ColumnLetters(std::size_t column);

// ColumnLetters(column) appended to `out`, without a text of its own: a
// written sheet names millions of cells.
void AppendColumnLetters(std::size_t column, std::string& out);

// The column that the capital letters at the start of `reference` name
// ("B3" -> 2); 0 when it starts with none, kSheetColumns + 1 when they name
// a column past XFD.
std::size_t ColumnOfReference(std::string_view reference);

// "B3": the cell of `column` (from 1) in `row`.
std::string CellName(std::size_t column, std::size_t row);
