// The converter's delimited output written as a workbook (`-o NAME.xlsx`,
// `-o NAME.xlsm`, workbook_name.h):
// the text is read as it comes, record by record with its quotes, and
// each record is handed on as a row: to a new workbook of one sheet
// (new_workbook.h) for a table read from delimited text, or into a copy
// of the input workbook (workbook_copy.h) for a table read from one. So
// memory does not grow with the rows. The copy is of the input's kind,
// the new workbook an ordinary one: a name of the other kind is refused
// (WorkbookKindClash) as soon as the source is known, before any byte.
//
// A form feed outside quotes marks a printed report's page break: a
// sheet has no use for it, and its row stays, empty. The byte-order mark
// of a table that had one is left out: the package is UTF-8 by itself.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/text_sink.h"
#include "output/workbook_name.h"
#include "output/workbook_rows.h"

class WorkbookWriter : public TextSink {
public:
    // Writes into `stream`, which the caller keeps open and commits;
    // `name` is what an error message calls it. Writes nothing before the
    // first text.
    WorkbookWriter(std::FILE* stream, std::string name);
    ~WorkbookWriter() override;

    void UseLayout(char delimiter, char decimalMark) override;
    void UseColumns(std::size_t width, std::vector<std::size_t> resultFields) override;
    void UseSourceWorkbook(std::FILE* package, std::string sheetPart, std::string name, bool holdsMacros) override;
    void Take(std::string_view bytes) override;
    void MarkRecord(const RecordMark& mark) override;
    void Finish() override;

private:
    // Throws WorkbookKindClash when the name is not of the workbook's kind.
    void RefuseOtherKind() const;
    WorkbookRows& Rows();
    void TakeByte(char c);
    void EndField();
    void EndRecord();

    std::FILE* stream_;
    std::string name_;
    std::unique_ptr<WorkbookRows> rows_;
    std::FILE* source_ = nullptr;
    std::string sourceSheet_;
    std::string sourceName_;
    bool sourceHoldsMacros_ = false;
    char delimiter_ = ',';
    char decimalMark_ = '.';
    std::size_t width_ = 0;
    std::vector<bool> resultField_;   // of each field of the header
    std::optional<RecordMark> mark_;  // of the record being read
    std::vector<bool> converters_;    // of the record's fields: written by the converter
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
