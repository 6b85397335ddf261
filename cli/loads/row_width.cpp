#include "loads/row_width.h"

#include <algorithm>
#include <utility>

#include "table/blank_text.h"
#include "table/field_message.h"

RowWidth::RowWidth(std::size_t width, std::vector<ReadColumn> read) : width_(width), read_(std::move(read)) {
    std::sort(read_.begin(), read_.end(), [](const ReadColumn& a, const ReadColumn& b) { return a.index < b.index; });
}

bool RowWidth::Fits(const Record& record, std::string& scratch) const {
    const std::size_t fields = record.fields.size();
    if (fields >= width_) {
        for (std::size_t f = width_; f < fields; ++f) {
            if (!IsBlankText(FieldText(record.fields[f], scratch))) return false;
        }
        return true;
    }
    return read_.empty() || read_.back().index < fields;
}

std::string RowWidth::ProblemOf(const Record& record) const {
    const std::size_t fields = record.fields.size();
    const std::string width = WidthMessage(fields, width_);
    const auto lacked =
        std::find_if(read_.begin(), read_.end(), [&](const ReadColumn& column) { return column.index >= fields; });
    if (fields > width_ || lacked == read_.end()) return width;
    return width + ": the row stops before column " + lacked->name +
           "; complete the row up to that column, or remove the row";
}
