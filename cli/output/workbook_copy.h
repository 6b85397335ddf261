// A copy of the input workbook with the converter's fields put into the
// converted sheet: every part but that sheet and the styles is copied as
// stored, byte for byte (other sheets, shared strings, defined names,
// charts, the workbook part, its relationships); the sheet is copied row
// by row (sheet_copy.h) with the converter's fields set as cells in the
// rows the table writer wrote, each in the column of its field (the input
// record's fields stand in their columns from A, so a result column of an
// earlier run is rewritten in place and the added columns follow the
// header's last one); the styles part gains the number formats of the new
// cells (styles_append.h), its existing formats keeping their indices.
//
// Rows that the table writer did not write (a title, notes, a page
// break's lines) and blank rows get nothing; the header gets the names of
// the added columns, a units row their units, a load row its results and
// check. A repeated header of a paged sheet comes with the first
// header's row, which has its cells already: it gets none.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "output/cell_xml.h"
#include "output/sheet_copy.h"
#include "output/styles_append.h"
#include "output/workbook_rows.h"
#include "output/zip_writer.h"
#include "table/zip_archive.h"

class WorkbookCopy : public WorkbookRows {
public:
    // Copies the workbook `input` (`inputName` in messages), whose part
    // `sheetPart` the table is read from, into `stream` (`name` in
    // messages). Throws DataError when the input cannot be copied: no
    // styles part, a part that cannot be read.
    WorkbookCopy(std::FILE* stream, std::string name, std::FILE* input, const std::string& sheetPart,
                 std::string inputName);
    ~WorkbookCopy() override;

    void Row(const std::string* fields, std::size_t count, char decimalMark, std::size_t line,
             const std::vector<bool>& converters) override;
    void Finish() override;

private:
    [[noreturn]] void Fail(const std::string& what) const;

    std::FILE* stream_;
    std::string name_;
    std::string inputName_;
    ZipArchive archive_;
    ZipWriter zip_;
    const ZipEntry* styles_ = nullptr;
    std::string stylesText_;
    StylesPlan plan_;
    CellFormats formats_{0};
    std::unique_ptr<SheetCopy> sheet_;
    std::size_t lastRow_ = 0;
    std::vector<SetCell> cells_;
    std::string scratch_;
};
