#include "loads/check_columns.h"

#include <cstddef>

#include "load_ratio.h"
#include "table/table_number.h"

void CheckColumns::WriteNames() {
    if (allowables_ == nullptr) return;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!allowables_->Limited(k)) continue;
        out_.Append(delimiter_);
        out_.Append(RatioColumnName(k));
    }
    out_.Append(delimiter_);
    out_.Append(kStatusColumnName);
}

void CheckColumns::WriteNone() {
    if (allowables_ == nullptr) return;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (allowables_->Limited(k)) out_.Append(delimiter_);
    }
    out_.Append(delimiter_);
}

void CheckColumns::Write(const RowCheck& check, char decimalMark) {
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
