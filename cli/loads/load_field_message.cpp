#include "loads/load_field_message.h"

#include <string>

#include "table/blank_text.h"
#include "table/field_message.h"
#include "table/field_quote.h"
#include "table/windows1252_text.h"

namespace {

// Whether `text` is made of what units are written with: ASCII letters,
// "." "/" "*" "-" and blanks, and the middle dot, degree and micro signs;
// with at least one letter.
bool IsUnitText(std::string_view text) {
    bool letter = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            letter = true;
        } else if (c == '\xC2' && i + 1 < text.size() &&
                   (text[i + 1] == '\xB7' || text[i + 1] == '\xB0' || text[i + 1] == '\xB5')) {
            letter = letter || text[i + 1] == '\xB5';
            ++i;
        } else if (c != '.' && c != '/' && c != '*' && c != '-' && c != ' ') {
            return false;
        }
    }
    return letter;
}

// The unit after a number ("N" of "1500 N", "kN.m" of "2,5kN.m"), or an
// empty text: the number is digits with at most one comma or full stop,
// the unit at most 20 bytes of IsUnitText, not starting with the "e" of
// an exponent written without its digits ("1e").
std::string_view UnitAfterNumber(std::string_view text) {
    const std::string_view rest = TextAfterNumber(text);
    if (rest.empty() || rest[0] == 'e' || rest[0] == 'E') return {};
    const std::string_view unit = TrimBlanks(rest);
    if (unit.size() > 20 || !IsUnitText(unit)) return {};
    return unit;
}

}  // namespace

DataProblem LoadNotANumberMessage(std::string_view column, std::string_view field, char decimalMark, char delimiter) {
    // A Windows-1252 table writes "kN·m" with the byte 0xB7.
    std::string decoded;
    const std::string_view unit = UnitAfterNumber(TrimBlanks(TextAsUtf8(field, decoded)));
    if (unit.empty()) return NotANumberMessage(column, field, decimalMark, delimiter);
    return "column " + std::string(column) + ": " + QuoteField(field) +
           " is not a number; write units in the header, " + std::string(column) + " (" + std::string(unit) +
           "), or in a units row";
}
