#include "table/windows1252_text.h"

#include <array>
#include <cstddef>

namespace {

// The characters of the bytes 0x80 to 0x9F; the other bytes are the
// characters of their own number (ISO 8859-1). Source: the Unicode
// Consortium's mapping file for code page 1252 (cp1252.txt), with the five
// undefined bytes mapped as MultiByteToWideChar maps them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t CharacterOfByte(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The character at `at` of the UTF-8 `text` and its length in bytes; a
// length of 0 for a byte that starts no well-formed sequence.
struct Decoded {
    char32_t c = 0;
    std::size_t length = 0;
};

Decoded Utf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) -> char32_t { return static_cast<unsigned char>(text[i]); };
    const char32_t lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return {};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return {};
        c = c << 6 | (byte(at + k) & 0x3F);
    }
    // The smallest character that needs each length, so that an overlong
    // form is refused.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    return {c, length};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // ASCII, most of every name, needs no decoding.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8At(text, i).length;
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string DecodeWindows1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) AppendUtf8(CharacterOfByte(static_cast<unsigned char>(byte)), text);
    return text;
}

std::optional<std::string> EncodeWindows1252(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded decoded = Utf8At(text, i);
        if (decoded.length == 0) return std::nullopt;
        i += decoded.length;
        std::size_t byte = 0;
        while (byte < 0x100 && CharacterOfByte(static_cast<unsigned char>(byte)) != decoded.c) ++byte;
        if (byte == 0x100) return std::nullopt;
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

std::string_view TextAsUtf8(std::string_view text, std::string& scratch) {
    if (IsValidUtf8(text)) return text;
    scratch = DecodeWindows1252(text);
    return scratch;
}
