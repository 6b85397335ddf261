#include "table/xstring_text.h"

#include <optional>

#include "table/utf8_text.h"

namespace {

constexpr std::size_t kEscapeLength = 7;  // "_x" HHHH "_"

std::optional<char32_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<char32_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<char32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<char32_t>(c - 'a' + 10);
    return std::nullopt;
}

// The code unit of the escape at `at` of `text`, or none.
std::optional<char32_t> EscapeAt(std::string_view text, std::size_t at) {
    if (text.size() - at < kEscapeLength || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') {
        return std::nullopt;
    }
    char32_t unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const std::optional<char32_t> digit = HexDigit(text[i]);
        if (!digit) return std::nullopt;
        unit = unit << 4 | *digit;
    }
    return unit;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string DecodeXstring(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<char32_t> unit = EscapeAt(text, at);
        if (!unit || IsLowSurrogate(*unit)) {
            decoded.push_back(text[at++]);
            continue;
        }
        if (!IsHighSurrogate(*unit)) {
            AppendUtf8(*unit, decoded);
            at += kEscapeLength;
            continue;
        }
        const std::optional<char32_t> low = EscapeAt(text, at + kEscapeLength);
        if (!low || !IsLowSurrogate(*low)) {
            decoded.push_back(text[at++]);
            continue;
        }
        AppendUtf8(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00), decoded);
        at += 2 * kEscapeLength;
    }
    return decoded;
}
