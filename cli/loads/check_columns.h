// The check's columns follow the results: a ratio for each limit column
// of the allowables, then the status.
#pragma once

#include "loads/allowables.h"
#include "loads/load_check.h"
#include "table/output_buffer.h"

class CheckColumns {
public:
    // Without `allowables` there are no such columns: the header and the
    // units row get none, and no row is checked.
    CheckColumns(OutputBuffer& out, const Allowables* allowables, char delimiter)
        : out_(out), allowables_(allowables), delimiter_(delimiter) {}

    // The columns' names, after the header's results.
    void WriteNames();
    // The columns left empty, after a units row's units.
    void WriteNone();
    // The ratios and status of `check`, with `decimalMark`.
    void Write(const RowCheck& check, char decimalMark);

private:
    OutputBuffer& out_;
    const Allowables* allowables_;
    char delimiter_;
};
