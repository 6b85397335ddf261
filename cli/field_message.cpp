#include "field_message.h"

#include "blank_text.h"
#include "field_quote.h"
#include "table_number.h"

namespace {

// `count` with a comma between groups of three digits: 999,980.
std::string GroupedDigits(std::size_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

std::string ColumnList(const std::vector<std::string>& columns) {
    std::string list = "the header has";
    const std::size_t listed = columns.size() < kListedColumns ? columns.size() : kListedColumns;
    for (std::size_t i = 0; i < listed; ++i) list += (i == 0 ? " " : ", ") + QuoteField(columns[i]);
    if (listed < columns.size()) list += ", ... and " + GroupedDigits(columns.size() - listed) + " more";
    return list;
}

std::string WidthMessage(std::size_t fields, std::size_t width) {
    return std::to_string(fields) + (fields == 1 ? " field" : " fields") + " where the header has " +
           std::to_string(width);
}

std::string NotANumberMessage(std::string_view column, std::string_view field, char decimalMark, char delimiter) {
    const std::string place = "column " + CutText(column) + ": ";
    if (IsBlankText(field)) return place + "no value";
    std::string message = place + QuoteField(field) + " is not a number";
    std::string scratch;
    const std::string_view hint = OtherDecimalMarkHint(field, decimalMark, delimiter, scratch);
    if (!hint.empty()) message += "; " + std::string(hint);
    return message;
}
