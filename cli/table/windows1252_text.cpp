#include "table/windows1252_text.h"

#include <array>
#include <cstddef>
#include <utility>

#include "table/utf8_text.h"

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

}  // namespace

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

NameEncoding NameEncodingOf(std::string_view text) {
    return IsValidUtf8(text) ? NameEncoding::kUtf8 : NameEncoding::kWindows1252;
}

std::string_view TextAsUtf8(std::string_view text, std::string& scratch) {
    if (NameEncodingOf(text) == NameEncoding::kUtf8) return text;
    scratch = DecodeWindows1252(text);
    return scratch;
}

std::string InNameEncoding(std::string_view text, NameEncoding encoding) {
    if (encoding == NameEncoding::kWindows1252) {
        if (std::optional<std::string> bytes = EncodeWindows1252(text)) return std::move(*bytes);
    }
    return std::string(text);
}
