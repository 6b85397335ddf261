// UTF-8, the text every other part of the converter reads and writes: the
// encodings a table may come in (UTF-16, Windows-1252) are turned into it
// and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether `text` is well-formed UTF-8: no stray continuation byte, no
// sequence cut short, overlong, of a surrogate or beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 form of `c` (up to U+10FFFF) to `out`. A surrogate
// gets the three bytes of its value, so that a lone one in UTF-16 text
// comes back unit for unit.
void AppendUtf8(char32_t c, std::string& out);

// The character at `at` of the UTF-8 `text` and its length in bytes; a
// length of 0 for a byte that starts no well-formed sequence.
struct Decoded {
    char32_t c = 0;
    std::size_t length = 0;
};
Decoded Utf8At(std::string_view text, std::size_t at);
