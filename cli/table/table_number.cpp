#include "table/table_number.h"

#include "table/blank_text.h"
#include "table/strict_number.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `field` as a number in groups of three that cannot be read otherwise: a
// sign, one to three digits, groups of three each after the other mark
// (a comma with a decimal point, a full stop with a decimal comma), then
// `decimalMark` and decimals ("1,234.5", "-12.345.678,9"). Both marks in
// this order say which is which in any locale; "1,234" alone does not.
// The digits without the separators, with a full stop, go into `scratch`,
// so that the number read is the number written.
bool TryReadGroupedNumber(std::string_view field, char decimalMark, std::string& scratch, double* value) {
    const std::string_view text = TrimBlanks(field);
    const char separator = decimalMark == ',' ? '.' : ',';
    scratch.clear();
    std::size_t at = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        scratch.push_back(text[0]);
        at = 1;
    } else if (text.substr(0, kUnicodeMinus.size()) == kUnicodeMinus) {
        scratch.push_back('-');
        at = kUnicodeMinus.size();
    }
    const auto digitsAt = [&](std::size_t position) {
        std::size_t end = position;
        while (end < text.size() && IsDigit(text[end])) ++end;
        return end - position;
    };
    const std::size_t lead = digitsAt(at);
    if (lead == 0 || lead > 3) return false;
    scratch.append(text.substr(at, lead));
    at += lead;
    std::size_t groups = 0;
    for (; at < text.size() && text[at] == separator && digitsAt(at + 1) == 3; at += 4, ++groups) {
        scratch.append(text.substr(at + 1, 3));
    }
    if (groups == 0 || at == text.size() || text[at] != decimalMark) return false;
    const std::size_t decimals = digitsAt(at + 1);
    if (decimals == 0 || at + 1 + decimals != text.size()) return false;
    scratch.push_back('.');
    scratch.append(text.substr(at + 1, decimals));
    return TryReadStrictNumber(scratch, value);
}

}  // namespace

bool TryReadGroupedTableNumber(std::string_view field, char decimalMark, std::string& scratch, double* value) {
    // The scan in the table's marks takes no other mark, so only a field
    // that holds one can still be a number.
    const char separator = decimalMark == ',' ? '.' : ',';
    return field.find(separator) != std::string_view::npos && TryReadGroupedNumber(field, decimalMark, scratch, value);
}

DataHint OtherDecimalMarkHint(std::string_view field, char decimalMark, char delimiter, std::string& scratch) {
    const char other = decimalMark == ',' ? '.' : ',';
    if (other == delimiter || field.find(other) == std::string_view::npos || !ReadTableNumber(field, other, scratch)) {
        return DataHint::kNone;
    }
    return other == ',' ? DataHint::kDecimalComma : DataHint::kDecimalPoint;
}

void UseDecimalMark(char* text, std::size_t length, char decimalMark) {
    if (decimalMark == '.') return;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '.') text[i] = decimalMark;
    }
}
