#include "table/field_message.h"

#include "table/blank_text.h"
#include "table/field_quote.h"
#include "table/table_number.h"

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the sign at the start of `text`: "-", "+" or U+2212.
std::size_t SignLength(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) return 1;
    return text.substr(0, kUnicodeMinus.size()) == kUnicodeMinus ? kUnicodeMinus.size() : 0;
}

// The length of the thousands separator at `position`: a comma, a full
// stop, an apostrophe, a space, or the no-break, narrow no-break and thin
// spaces that spreadsheets and word processors put there; 0 for none.
std::size_t SeparatorLength(std::string_view text, std::size_t position) {
    const std::string_view rest = text.substr(position);
    if (rest.empty()) return 0;
    if (rest[0] == ',' || rest[0] == '.' || rest[0] == '\'' || rest[0] == ' ') return 1;
    for (const std::string_view space : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"}) {
        if (rest.substr(0, space.size()) == space) return space.size();
    }
    return 0;
}

std::size_t CountDigits(std::string_view text, std::size_t position) {
    std::size_t end = position;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end - position;
}

// Whether `text` is a number in groups of three digits: one to three
// digits, then groups of three after the same separator, then optionally
// the other of comma and full stop with decimals ("1.523,5", "12 500",
// "1,234,567", "1'523.25"). One group after a comma or a full stop and
// nothing else ("1,523") is no sure sign: it may be a decimal.
bool HasThousandsSeparators(std::string_view text) {
    std::size_t at = SignLength(text);
    const std::size_t lead = CountDigits(text, at);
    if (lead == 0 || lead > 3) return false;
    at += lead;
    std::string_view separator;
    std::size_t groups = 0;
    for (std::size_t length; (length = SeparatorLength(text, at)) != 0 && CountDigits(text, at + length) == 3;) {
        const std::string_view next = text.substr(at, length);
        if (!separator.empty() && next != separator) break;
        separator = next;
        at += length + 3;
        ++groups;
    }
    if (groups == 0) return false;
    const bool pointOrComma = separator == "," || separator == ".";
    if (at == text.size()) return groups > 1 || !pointOrComma;
    const char mark = text[at];
    if ((mark != ',' && mark != '.') || (pointOrComma && separator[0] == mark)) return false;
    return CountDigits(text, at + 1) != 0 && at + 1 + CountDigits(text, at + 1) == text.size();
}

}  // namespace

std::string_view TextAfterNumber(std::string_view text) {
    std::size_t at = SignLength(text);
    std::size_t digits = CountDigits(text, at);
    at += digits;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        const std::size_t decimals = CountDigits(text, at + 1);
        digits += decimals;
        at += 1 + decimals;
    }
    if (digits == 0) return {};
    return text.substr(at);
}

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

DataProblem NotANumberMessage(std::string_view column, std::string_view field, char decimalMark, char delimiter) {
    const std::string place = "column " + CutText(column) + ": ";
    if (IsBlankText(field)) return place + "no value";
    const std::string message = place + QuoteField(field) + " is not a number";
    std::string scratch;
    const DataHint hint = OtherDecimalMarkHint(field, decimalMark, delimiter, scratch);
    if (hint != DataHint::kNone) return {message, hint};
    if (HasThousandsSeparators(TrimBlanks(field))) return message + "; write it without thousands separators";
    return message;
}
