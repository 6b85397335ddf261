// The converter's delimited output written as a new workbook of one sheet
// (`-o NAME.xlsx`): the text is read as it comes, record by record with
// its quotes, and each record becomes a row of the sheet (sheet_writer.h),
// so that memory does not grow with the rows. The package holds
// [Content_Types].xml, its relationships, the workbook, the sheet and the
// styles (workbook_parts.h), deflated in a ZIP container (zip_writer.h).
//
// A form feed outside quotes marks a printed report's page break: a
// sheet has no use for it, and its row stays, empty. The byte-order mark
// of a table that had one is left out: the package is UTF-8 by itself.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "output/sheet_writer.h"
#include "output/text_sink.h"
#include "output/zip_writer.h"

// True when `path` names a workbook to write: it ends with .xlsx, in any
// case.
bool IsWorkbookOutputName(const std::string& path);

class WorkbookWriter : public TextSink {
public:
    // Writes into `stream`, which the caller keeps open and commits;
    // `name` is what an error message calls it. Throws FileError.
    WorkbookWriter(std::FILE* stream, std::string name);

    void UseLayout(char delimiter, char decimalMark) override;
    void Take(std::string_view bytes) override;
    void Finish() override;

private:
    void TakeByte(char c);
    void EndField();
    void EndRecord();

    std::FILE* stream_;
    std::string name_;
    ZipWriter zip_;
    SheetWriter sheet_;
    char delimiter_ = ',';
    char decimalMark_ = '.';
    std::vector<std::string> fields_;
    std::size_t fieldCount_ = 0;  // of fields_, the record's so far
    std::string field_;
    bool atStart_ = true;         // before the first byte: a byte-order mark may come
    bool fieldStart_ = true;      // no byte of the field yet
    bool quoted_ = false;         // inside a quoted field
    bool quoteInQuoted_ = false;  // a quote in a quoted field, which the next byte tells
    bool finished_ = false;
    std::size_t markBytes_ = 0;  // of a byte-order mark at the start, seen so far
};
