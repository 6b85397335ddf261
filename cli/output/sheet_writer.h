// A worksheet part written row by row into a zip entry: each row's fields
// as cells from column A, numbers as numbers with the format that shows
// their text (number_cell.h), every other non-empty field as an inline
// string; an empty field is no cell, a row of empty fields no row, and
// the rows keep their numbers, so a blank line stays a blank row. The
// styles part that goes with the sheet lists the formats the cells used.
//
// A sheet holds at most 1,048,576 rows of 16,384 columns and 32,767
// characters in a cell; a table that does not fit is refused, so that no
// spreadsheet program opens a workbook cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "output/zip_writer.h"

class SheetWriter {
public:
    static constexpr std::size_t kMostRows = 1048576;
    static constexpr std::size_t kMostColumns = 16384;
    static constexpr std::size_t kLongestText = 32767;  // in UTF-16 code units, as spreadsheets count

    // Writes the sheet into the entry that `zip` has begun; `name` is the
    // workbook's name for messages, ending with .xlsx.
    SheetWriter(ZipWriter& zip, std::string name);

    // Writes the next row of the `count` fields at `fields`, UTF-8 text each (a field in
    // Windows-1252 is taken as it, as the tables' names are), with numbers
    // in `decimalMark`. Throws FileError (kReadWrite) for a row that does
    // not fit in a sheet.
    void Row(const std::string* fields, std::size_t count, char decimalMark);

    // Closes the sheet part; the entry stays open for the caller to end.
    void End();

    // The styles part: a format for each number format the cells used, in
    // the order Row() met them.
    std::string StylesPart() const;

private:
    // The index of the cell format whose number format is `code`.
    std::size_t StyleOf(const std::string& code);
    void WriteText(std::string_view text);
    // Throws the FileError of `what`, with "convert the table in parts"
    // where fewer rows would fit.
    [[noreturn]] void Refuse(const std::string& what, bool inParts) const;

    ZipWriter& zip_;
    std::string name_;
    std::size_t row_ = 0;
    std::vector<std::string> formats_;
    std::string xml_;  // the row being written
    std::string scratch_;
};
