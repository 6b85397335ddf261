// The check's columns follow the results: a ratio for each limit column
// of the allowables, then the status. Written inline: Write runs for every
// checked row, inside the row loop, which is compiled as one piece with it.
#pragma once

#include <cstddef>

#include "load_ratio.h"
#include "loads.h"
#include "loads/allowables.h"
#include "loads/load_check.h"
#include "output/output_buffer.h"
#include "table/table_number.h"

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

inline void CheckColumns::WriteNames() {
    if (allowables_ == nullptr) return;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!allowables_->Limited(k)) continue;
        out_.Append(delimiter_);
        out_.Append(RatioColumnName(k));
    }
    out_.Append(delimiter_);
    out_.Append(kStatusColumnName);
}

inline void CheckColumns::WriteNone() {
    if (allowables_ == nullptr) return;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (allowables_->Limited(k)) out_.Append(delimiter_);
    }
    out_.Append(delimiter_);
}

inline void CheckColumns::Write(const RowCheck& check, char decimalMark) {
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!allowables_->Limited(k)) continue;
        out_.Append(delimiter_);
        if (!check.ratios[k]) continue;
        char* text = out_.Room(kRatioTextCapacity);
        const std::size_t length = WriteRatioText(*check.ratios[k], text);
        UseDecimalMark(text, length, decimalMark);
        out_.Advance(length);
    }
    out_.Append(delimiter_);
    out_.Append(StatusText(check.status));
}
