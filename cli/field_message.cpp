#include "field_message.h"

#include "blank_text.h"
#include "field_quote.h"
#include "table_number.h"

std::string ColumnList(const std::vector<std::string>& columns) {
    std::string list = "the header has";
    for (std::size_t i = 0; i < columns.size(); ++i) list += (i == 0 ? " " : ", ") + QuoteField(columns[i]);
    return list;
}

std::string WidthMessage(std::size_t fields, std::size_t width) {
    return std::to_string(fields) + (fields == 1 ? " field" : " fields") + " where the header has " +
           std::to_string(width);
}

std::string NotANumberMessage(std::string_view column, std::string_view field, char decimalMark, char delimiter) {
    const std::string place = "column " + std::string(column) + ": ";
    if (IsBlankText(field)) return place + "no value";
    std::string message = place + QuoteField(field) + " is not a number";
    std::string scratch;
    const std::string_view hint = OtherDecimalMarkHint(field, decimalMark, delimiter, scratch);
    if (!hint.empty()) message += "; " + std::string(hint);
    return message;
}
