#include "table/table_number.h"

#include "table/strict_number.h"

namespace {

// `field` with U+2212 as "-" and a comma as the full stop, in `scratch`.
std::string_view Normalised(std::string_view field, bool commaIsPoint, std::string& scratch) {
    scratch.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field.compare(i, kUnicodeMinus.size(), kUnicodeMinus) == 0) {
            scratch.push_back('-');
            i += kUnicodeMinus.size() - 1;
        } else if (commaIsPoint && field[i] == ',') {
            scratch.push_back('.');
        } else {
            scratch.push_back(field[i]);
        }
    }
    return scratch;
}

}  // namespace

bool TryReadMarkedTableNumber(std::string_view field, char decimalMark, std::string& scratch, double* value) {
    if (decimalMark == ',') {
        if (field.find('.') != std::string_view::npos) return false;
        // One comma at most: the reader refuses a second full stop anyway.
        return TryReadStrictNumber(Normalised(field, true, scratch), value);
    }
    // The plain case has been read: only U+2212 can still make a number.
    if (field.find(kUnicodeMinus) == std::string_view::npos) return false;
    return TryReadStrictNumber(Normalised(field, false, scratch), value);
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
