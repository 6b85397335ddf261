// The output buffer of a result, by the result's name: a workbook for a
// workbook's name (workbook_name.h), delimited text into the stream
// for any other. The one place where the name decides, for --output and
// for the drop mode's result file alike.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "output/output_buffer.h"
#include "output/workbook_writer.h"

class ResultOutput {
public:
    // Writes into `stream`, which the caller keeps open; `name` is the
    // result's path or name, which messages use.
    ResultOutput(std::FILE* stream, const std::string& name)
        : workbook_(IsWorkbookOutputName(name) ? std::optional<WorkbookWriter>(std::in_place, stream, name)
                                               : std::nullopt),
          buffer_(workbook_ ? OutputBuffer(*workbook_, name) : OutputBuffer(stream, name)) {}

    ResultOutput(const ResultOutput&) = delete;
    ResultOutput& operator=(const ResultOutput&) = delete;

    OutputBuffer& buffer() { return buffer_; }

private:
    std::optional<WorkbookWriter> workbook_;
    OutputBuffer buffer_;
};
