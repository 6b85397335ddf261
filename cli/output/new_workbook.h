// A new workbook of one sheet, `Loads`, that holds the text's records as
// its rows (sheet_writer.h), with the fixed parts of workbook_parts.h
// ([Content_Types].xml first, as programs that sniff a package expect).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "output/sheet_writer.h"
#include "output/workbook_rows.h"
#include "output/zip_writer.h"

class NewWorkbook : public WorkbookRows {
public:
    // Writes into `stream`; `name` is the workbook's name for messages.
    NewWorkbook(std::FILE* stream, std::string name);

    void Row(const std::string* fields, std::size_t count, char decimalMark, std::size_t line,
             const std::vector<bool>& converters) override;
    void Finish() override;

private:
    std::FILE* stream_;
    std::string name_;
    ZipWriter zip_;
    SheetWriter sheet_;
};
