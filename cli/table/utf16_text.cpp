#include "table/utf16_text.h"

#include "table/utf8_text.h"

namespace {

void AppendUnit(char32_t unit, TextEncoding encoding, std::string& out) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    if (encoding == TextEncoding::kUtf16BigEndian) {
        out.push_back(high);
        out.push_back(low);
    } else {
        out.push_back(low);
        out.push_back(high);
    }
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

TextEncoding EncodingOfStart(std::string_view firstBytes) {
    if (firstBytes.substr(0, 2) == "\xFF\xFE") return TextEncoding::kUtf16LittleEndian;
    if (firstBytes.substr(0, 2) == "\xFE\xFF") return TextEncoding::kUtf16BigEndian;
    return TextEncoding::kUtf8;
}

std::optional<TextEncoding> EncodingOfFirstLine(std::string_view firstBytes, bool atEnd) {
    bool open = false;  // an encoding that the bytes so far fit
    for (const TextEncoding encoding : {TextEncoding::kUtf16LittleEndian, TextEncoding::kUtf16BigEndian}) {
        const std::size_t zeroAt = encoding == TextEncoding::kUtf16LittleEndian ? 1 : 0;
        bool hasText = false;
        bool fits = true;
        for (std::size_t i = 0; fits && i + 2 <= firstBytes.size(); i += 2) {
            const char c = firstBytes[i + 1 - zeroAt];
            fits = firstBytes[i + zeroAt] == '\0' && c != '\0';
            if (fits && c == '\n' && hasText) return encoding;
            hasText = hasText || (c != '\n' && c != '\r');
        }
        if (!fits) continue;
        if (atEnd && hasText) return encoding;
        open = true;
    }
    if (open && !atEnd) return std::nullopt;
    return TextEncoding::kUtf8;
}

std::size_t DecodeUtf16(std::string_view bytes, TextEncoding encoding, std::string& out, bool atEnd) {
    const bool bigEndian = encoding == TextEncoding::kUtf16BigEndian;
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t{first} << 8 | second) : (char32_t{second} << 8 | first);
    };
    std::size_t i = 0;
    while (i + 2 <= bytes.size()) {
        const char32_t unit = unitAt(i);
        if (IsHighSurrogate(unit)) {
            if (i + 4 > bytes.size() && !atEnd) break;  // its partner may follow
            const char32_t next = i + 4 <= bytes.size() ? unitAt(i + 2) : 0;
            if (IsLowSurrogate(next)) {
                AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), out);
                i += 4;
                continue;
            }
        }
        AppendUtf8(unit, out);
        i += 2;
    }
    return i;
}

std::size_t EncodeUtf16(std::string_view text, TextEncoding encoding, std::string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Sequence sequence = ReadUtf8Sequence(text, i);
        if (sequence.form == Utf8Form::kCutShort) break;  // the rest may follow
        if (sequence.form == Utf8Form::kMalformed) {
            AppendUnit(0xFFFD, encoding, out);
            ++i;
            continue;
        }
        // A surrogate goes back to its unit, and an overlong form, which no
        // decoder of the converter makes, is written as its value.
        const char32_t c = sequence.c;
        if (c >= 0x10000) {
            AppendUnit(0xD800 + ((c - 0x10000) >> 10), encoding, out);
            AppendUnit(0xDC00 + ((c - 0x10000) & 0x3FF), encoding, out);
        } else {
            AppendUnit(c, encoding, out);
        }
        i += sequence.length;
    }
    return i;
}
