#include "table/field_quote.h"

#include <algorithm>

#include "table/windows1252_text.h"

namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The number of bytes of the character at `at`: a lead byte and the
// continuation bytes it announces, as many as there are; else one byte.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const std::size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < announced && at + length < text.size() &&
           IsContinuationByte(static_cast<unsigned char>(text[at + length]))) {
        ++length;
    }
    return length;
}

// `text` between `quote`s, cut after kQuotedCharacters characters.
std::string Shown(std::string_view text, std::string_view quote) {
    std::string shown(quote);
    std::size_t end = 0;
    if (IsValidUtf8(text)) {
        for (std::size_t count = 0; count < kQuotedCharacters && end < text.size(); ++count) {
            end += CharacterLength(text, end);
        }
        shown += text.substr(0, end);
    } else {
        // A byte is a character: only what is shown is decoded.
        end = std::min(text.size(), kQuotedCharacters);
        shown += DecodeWindows1252(text.substr(0, end));
    }
    if (end == text.size()) return shown += quote;
    shown += "\u2026";
    shown += quote;
    return shown += " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string QuoteField(std::string_view text) { return Shown(text, "\""); }

std::string CutText(std::string_view text) { return Shown(text, ""); }
