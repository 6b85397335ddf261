// UTF-8, the text every other part of the converter reads and writes: the
// encodings a table may come in (UTF-16, Windows-1252) are turned into it
// and back.
//
// One decoder, ReadUtf8Sequence, tells what the bytes at a place are; each
// user takes the forms it accepts: the checks of well-formed text, the
// blanks and the characters of a message take well-formed characters only,
// the UTF-16 writer also a surrogate and an overlong form, and waits for a
// sequence cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the bytes at a place of UTF-8 text are.
enum class Utf8Form {
    kCharacter,  // a Unicode scalar value in its shortest form
    kSurrogate,  // the three bytes of a surrogate's value, as a lone one from UTF-16 comes (WTF-8)
    kOverlong,   // more bytes than the value needs ("\xC0\xAF" for "/")
    kCutShort,   // a lead byte that announces more bytes than the text has left
    kMalformed,  // a byte that leads no sequence, a lead without its continuation bytes, or beyond U+10FFFF
};

// The sequence at a place: its form, its value and its length in bytes for
// the first three forms (0 for the last two).
struct Utf8Sequence {
    Utf8Form form = Utf8Form::kMalformed;
    char32_t c = 0;
    std::size_t length = 0;
};

// Decodes the sequence that starts at `at` (< text.size()) of `text`. The
// lead byte alone decides the length (2 for C0 to DF, 3 for E0 to EF, 4 for
// F0 to F7); whether the text holds that many bytes is told before whether
// they continue the sequence.
inline Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) -> char32_t { return static_cast<unsigned char>(text[i]); };
    const char32_t lead = byte(at);
    if (lead < 0x80) return {Utf8Form::kCharacter, lead, 1};
    const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0) return {};
    if (at + length > text.size()) return {Utf8Form::kCutShort, 0, 0};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return {};
        c = c << 6 | (byte(at + k) & 0x3F);
    }
    if (c > 0x10FFFF) return {};
    // The smallest character that needs each length.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length]) return {Utf8Form::kOverlong, c, length};
    if (c >= 0xD800 && c <= 0xDFFF) return {Utf8Form::kSurrogate, c, length};
    return {Utf8Form::kCharacter, c, length};
}

// Whether `text` is well-formed UTF-8: characters only (kCharacter).
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 form of `c` (up to U+10FFFF) to `out`. A surrogate
// gets the three bytes of its value, so that a lone one in UTF-16 text
// comes back unit for unit.
void AppendUtf8(char32_t c, std::string& out);

// The character at `at` of the UTF-8 `text` and its length in bytes; a
// length of 0 where ReadUtf8Sequence finds no character.
struct Decoded {
    char32_t c = 0;
    std::size_t length = 0;
};
inline Decoded Utf8At(std::string_view text, std::size_t at) {
    const Utf8Sequence sequence = ReadUtf8Sequence(text, at);
    if (sequence.form != Utf8Form::kCharacter) return {};
    return {sequence.c, sequence.length};
}
