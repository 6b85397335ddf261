#include "table/cell_reference.h"

std::string ColumnLetters(std::size_t column) {
    std::string letters;
    AppendColumnLetters(column, letters);
    return letters;
}

void AppendColumnLetters(std::size_t column, std::string& out) {
    // At most three letters in a sheet's 16,384 columns; more for a larger
    // number, which no sheet has.
    char letters[16];
    std::size_t count = 0;
    for (; column > 0 && count < sizeof letters; column = (column - 1) / 26) {
        letters[count++] = static_cast<char>('A' + (column - 1) % 26);
    }
    while (count > 0) out += letters[--count];
}

std::size_t ColumnOfReference(std::string_view reference) {
    std::size_t column = 0;
    for (const char c : reference) {
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
        if (column > kSheetColumns) return kSheetColumns + 1;
    }
    return column;
}

std::string CellName(std::size_t column, std::size_t row) { return ColumnLetters(column) + std::to_string(row); }
