#include "table/field_quote.h"

#include <algorithm>

#include "table/windows1252_text.h"

namespace {

// `text` between `quote`s, cut after kQuotedCharacters characters.
std::string Shown(std::string_view text, std::string_view quote) {
    std::string shown(quote);
    std::size_t end = 0;
    if (NameEncodingOf(text) == NameEncoding::kUtf8) {
        for (std::size_t count = 0; count < kQuotedCharacters && end < text.size(); ++count) {
            end += Utf8At(text, end).length;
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
