// A row of a spreadsheet pasted into the dialog's number fields.
//
// A spreadsheet copies a row as its cells separated by tabs, with a line
// end after the last. Pasted into one of the number fields, such a row
// fills that field and the ones after it in reading order: Fx, Fy, Fz, Mx,
// My, Mz, then the angle. Each cell must be one number and nothing else but
// blanks: the fields' number text ("12.5", "-3e2"), or digits, one comma and
// digits ("12,5"), as spreadsheets write numbers with a decimal comma.
// One to three digits, a comma or a full stop and three digits ("1,523",
// "1.523") are written by a thousands separator as well, a thousandfold
// more: such a cell is read with its mark as the decimal mark only when
// another cell of the row has that mark where no thousands separator puts
// it ("12,5", "2.5") and no cell has the other mark. A row that cannot be
// read whole is refused with a message that says what the clipboard held
// and what to do, so that no field takes part of a row and no load is
// guessed. A text without a tab is no row: the field pastes it
// as it pastes any text.
//
//   const PastedText pasted = ReadPastedText(L"100\t200\t300\r\n", 0);
//   // pasted.kind == PasteKind::kRow, pasted.values == {100, 200, 300}
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loads.h"

// The fields a row fills, in reading order: the six global loads in
// LoadSet's order, then the angle.
inline constexpr std::size_t kRowFieldCount = LoadSet::size() + 1;

// What a pasted text is to the number fields.
enum class PasteKind {
    kOneValue,  // no tab: the field's own paste
    kRow,       // a row whose every cell is a number and has a field
    kRefused,   // a row that cannot be pasted; nothing may change
};

struct PastedText {
    PasteKind kind = PasteKind::kOneValue;
    std::vector<double> values;  // kRow: the cells' values, in order
    std::wstring message;        // kRefused: what the clipboard held and what to do
};

// Reads `text`, pasted into the row field at index `firstField` (0 for Fx
// up to kRowFieldCount - 1 for the angle). A text with a tab is a row: one
// line (a final "\r\n", "\n" or "\r" belongs to it) of at least two cells,
// no more cells than fields from `firstField` on, each cell a number by
// ReadPastedCell. Anything else with a tab is refused.
PastedText ReadPastedText(std::wstring_view text, std::size_t firstField);

// The value of one cell, or nothing when the cell is not exactly one
// finite number between optional white space: the fields' accepted number
// text taken whole, or an optional sign, digits, a comma and digits. A
// cell whose comma or full stop a thousands separator could have written
// is read only when that mark is `rowDecimalMark`, the decimal mark that
// the row's other cells show for sure (0 for none).
std::optional<double> ReadPastedCell(std::wstring_view cell, wchar_t rowDecimalMark = 0);
