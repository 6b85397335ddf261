#include "strict_number.h"

#include "blank_text.h"
#include "number_text.h"

std::optional<double> ReadStrictNumber(std::string_view field) {
    // Leading blanks are skipped here rather than by ReadNumberPrefix, which
    // reads bytes as Latin-1 and would take a stray 0xA0 byte for a
    // no-break space; a number starts with an ASCII character.
    // Most fields are the number alone, and skip no blank on either side.
    const bool bare = !field.empty() && ((field[0] >= '0' && field[0] <= '9') || field[0] == '-' || field[0] == '.');
    const std::size_t start = bare ? 0 : SkipBlanks(field, 0);
    if (start == field.size() || static_cast<unsigned char>(field[start]) >= 0x80) return std::nullopt;

    const NumberPrefix number = ReadNumberPrefix(field.substr(start));
    if (!number.found) return std::nullopt;
    const std::size_t end = start + number.length;
    if (end != field.size() && !IsBlankText(field.substr(end))) return std::nullopt;
    return number.value;
}
