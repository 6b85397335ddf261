#include "table/blank_text.h"

#include "number_text.h"
#include "table/utf8_text.h"

namespace {

// Returns the length of the blank that starts at `position`, or 0. Only
// well-formed UTF-8 counts: a stray byte 0xA0 (Latin-1's no-break space) is
// not a blank, so that the field it stands in is reported instead of read.
std::size_t BlankLength(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) return IsLeadingSpace(lead) ? 1 : 0;
    const Decoded decoded = Utf8At(text, position);
    return decoded.length != 0 && IsLeadingSpace(decoded.c) ? decoded.length : 0;
}

}  // namespace

std::size_t SkipBlanks(std::string_view text, std::size_t position) {
    while (position < text.size()) {
        const std::size_t length = BlankLength(text, position);
        if (length == 0) break;
        position += length;
    }
    return position;
}

bool IsBlankText(std::string_view text) { return SkipBlanks(text, 0) == text.size(); }

std::string_view TrimBlanks(std::string_view text) {
    // UTF-8 is walked front to back only: past each non-blank character,
    // remembering where it ended, then past the blanks after it.
    const std::size_t begin = SkipBlanks(text, 0);
    std::size_t end = begin;
    for (std::size_t i = begin; i < text.size(); i = SkipBlanks(text, i)) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        end = i;
    }
    return text.substr(begin, end - begin);
}
