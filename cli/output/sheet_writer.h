// A new worksheet part written row by row into a zip entry: each row's
// fields as cells from column A (cell_xml.h); an empty field is no cell, a
// row of empty fields no row, and the rows keep their numbers, so a blank
// line stays a blank row. The styles part that goes with the sheet lists
// the formats the cells used.
//
// A sheet holds at most 1,048,576 rows of 16,384 columns (the reader's
// bounds, workbook_source.h) and 32,767 characters in a cell; a table that
// does not fit is refused, so that no spreadsheet program opens a workbook
// cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "output/cell_xml.h"
#include "output/zip_writer.h"

class SheetWriter {
public:
    // Writes the sheet into the entry that `zip` has begun; `name` is the
    // workbook's name for messages, ending with .xlsx.
    SheetWriter(ZipWriter& zip, std::string name);

    // Writes the next row of the `count` fields at `fields`, with numbers
    // in `decimalMark`. Throws FileError (kReadWrite) for a row that does
    // not fit in a sheet.
    void Row(const std::string* fields, std::size_t count, char decimalMark);

    // Closes the sheet part; the entry stays open for the caller to end.
    void End();

    // The styles part: a cell format for each number format the cells
    // used, in the order Row() met them.
    std::string StylesPart() const;

private:
    ZipWriter& zip_;
    std::string name_;
    std::size_t row_ = 0;
    CellFormats formats_{1};  // 0 is the default format, of the texts
    std::string xml_;         // the row being written
    std::string scratch_;
};
