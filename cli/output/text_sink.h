// Where an output buffer may hand its text instead of a stream: a writer
// that makes something else of the delimited text, such as a workbook
// (workbook_writer.h). It is told the table's layout, so that it reads
// the text as the converter wrote it.
#pragma once

#include <string_view>

class TextSink {
public:
    virtual ~TextSink() = default;

    // The text from now on, and what was handed before with it, has
    // fields separated by `delimiter` and numbers with `decimalMark`.
    virtual void UseLayout(char delimiter, char decimalMark) = 0;

    // The next bytes of the UTF-8 text, cut anywhere. Throws FileError.
    virtual void Take(std::string_view bytes) = 0;

    // The text is whole: writes what is left and flushes the stream
    // behind. Throws FileError (kReadWrite).
    virtual void Finish() = 0;
};
