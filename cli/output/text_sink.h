// Where an output buffer may hand its text instead of a stream: a writer
// that makes something else of the delimited text, such as a workbook
// (workbook_writer.h). It is told the table's layout, so that it reads
// the text as the converter wrote it, and where each record that the
// table writer wrote starts, so that it knows which of its fields are the
// input's and which the converter's.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// A record of the table as the converter writes it: the input record's
// fields, the result columns the input has rewritten in place, and the
// fields the converter adds after them.
struct RecordMark {
    std::size_t line = 0;  // the input record's line; a workbook's row number
    // The output's first `held` fields are the input's, but for its result
    // columns; up to the header's width come fields that a short input
    // record lacked, then the added ones, and the last `tail` fields are
    // the input's again (blank fields past the header's width).
    std::size_t held = 0;
    std::size_t tail = 0;
};

class TextSink {
public:
    virtual ~TextSink() = default;

    // The text from now on, and what was handed before with it, has
    // fields separated by `delimiter` and numbers with `decimalMark`.
    virtual void UseLayout(char delimiter, char decimalMark) = 0;

    // The table's header is `width` fields wide, and `resultFields` are
    // the input's result columns that the output rewrites.
    virtual void UseColumns(std::size_t width, std::vector<std::size_t> resultFields) = 0;

    // The table is read from the workbook in `package` (kept open by the
    // caller until Finish()), its sheet the part `sheetPart`, which holds
    // macros or not; `name` is what messages call the workbook. Comes
    // before the layout and any text.
    virtual void UseSourceWorkbook(std::FILE* package, std::string sheetPart, std::string name, bool holdsMacros) = 0;

    // The next bytes of the UTF-8 text, cut anywhere. Throws FileError.
    virtual void Take(std::string_view bytes) = 0;

    // The record that starts with the next byte is `mark`'s.
    virtual void MarkRecord(const RecordMark& mark) = 0;

    // The text is whole: writes what is left and flushes the stream
    // behind. Throws FileError (kReadWrite).
    virtual void Finish() = 0;
};
