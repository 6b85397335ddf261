// The letters of a sheet's column as a spreadsheet names it: 1 is A, 26 Z,
// 27 AA, 16384 XFD. Cell references ("B3") in messages and in written
// sheets are made with it.
#pragma once

#include <cstddef>
#include <string>

// The letters of column `column`, counted from 1.
std::string ColumnLetters(std::size_t column);

// ColumnLetters(column) appended to `out`, without a text of its own.
void AppendColumnLetters(std::size_t column, std::string& out);
