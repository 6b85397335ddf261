// The XML of one cell of a written sheet, from one field of the converted
// table: a number (number_cell.h) with the style of its number format, or
// an inline string, escaped as XML and spreadsheets need; and the number
// formats the cells used, which the styles part must list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The number formats that cells use, each with the index of its cell
// format (the `s` of a cell): those of `existing` where it has them, the
// others new, from `firstStyle` on, in the order they are met.
class CellFormats {
public:
    explicit CellFormats(std::size_t firstStyle, std::vector<std::pair<std::string, std::size_t>> existing = {})
        : firstStyle_(firstStyle), existing_(std::move(existing)) {}

    // The cell format's index for the number format `code`.
    std::size_t StyleOf(const std::string& code);

    // The new number formats.
    const std::vector<std::string>& codes() const { return codes_; }

private:
    std::size_t firstStyle_;
    std::vector<std::pair<std::string, std::size_t>> existing_;
    std::vector<std::string> codes_;
};

// What a cell must fit in: a spreadsheet's bounds.
struct SheetBounds {
    static constexpr std::size_t kLongestText = 32767;  // in UTF-16 code units, as spreadsheets count
};

// Throws the FileError (kReadWrite) of a table that `workbookName`, a name
// ending in .xlsx, cannot hold: `what`, then what to do, with "convert the
// table in parts" where fewer rows would fit.
[[noreturn]] void RefuseForSheet(const std::string& workbookName, const std::string& what, bool inParts);

// Appends to `xml` the cell at `column` (from 1) of row `row` holding
// `field`, UTF-8 text (a field in Windows-1252 taken as it, as the tables'
// names are), whose numbers have `decimalMark`; its elements take
// `prefix` ("x:" where the sheet names its namespace so, else empty).
// Throws the FileError of RefuseForSheet for a text longer than a cell
// holds. `scratch` is room for the text's UTF-8 form.
void AppendCell(std::string& xml, std::string_view prefix, std::size_t column, std::size_t row, std::string_view field,
                char decimalMark, CellFormats& formats, const std::string& workbookName, std::string& scratch);
