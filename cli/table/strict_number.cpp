#include "table/strict_number.h"

#include "number_text.h"
#include "table/blank_text.h"

bool TryReadOtherStrictNumber(std::string_view field, double* value, NumberMarks marks) {
    // Leading blanks are skipped here rather than by ReadNumberPrefix, which
    // reads bytes as Latin-1 and would take a stray 0xA0 byte for a
    // no-break space; a number starts with an ASCII character, or with
    // U+2212 where the marks take it.
    const std::size_t start = SkipBlanks(field, 0);
    if (start == field.size()) return false;
    if (static_cast<unsigned char>(field[start]) >= 0x80 &&
        !(marks.unicodeMinus && field.compare(start, kUnicodeMinus.size(), kUnicodeMinus) == 0)) {
        return false;
    }

    const NumberPrefix number = ReadNumberPrefix(field.substr(start), marks);
    if (!number.found) return false;
    const std::size_t end = start + number.length;
    if (end != field.size() && !IsBlankText(field.substr(end))) return false;
    *value = number.value;
    return true;
}
