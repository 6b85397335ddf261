#include "table/cell_reference.h"

std::string ColumnLetters(std::size_t column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return letters;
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
