// What a workbook writer does with the rows of the converted table: a new
// workbook makes each a row of its one sheet (new_workbook.h); a copy of
// the input workbook puts the converter's fields into the input's rows
// (workbook_copy.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class WorkbookRows {
public:
    virtual ~WorkbookRows() = default;

    // The next record of the text: its `count` fields at `fields`, numbers
    // in `decimalMark`; `line`, the input row it was written from (0 for a
    // line the table writer did not write: a title, a note, a page break's
    // lines), and which of its fields are the converter's. Throws
    // FileError for a row that does not fit in a sheet.
    virtual void Row(const std::string* fields, std::size_t count, char decimalMark, std::size_t line,
                     const std::vector<bool>& converters) = 0;

    // Writes the rest of the package and flushes the stream. Throws
    // FileError (kReadWrite).
    virtual void Finish() = 0;
};
