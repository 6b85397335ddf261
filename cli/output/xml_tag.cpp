/*
 * Scans the raw bytes of tags and returns offsets or views into the caller's text, which must
 * outlive the views. TagEnd finds where a tag stops, AttributeSpan locates an attribute within it,
 * and AttributeValue cuts the value out of that span.
 */
#include "output/xml_tag.h"

#include <string>

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool EndsXmlName(char c) { return IsXmlBlank(c) || c == '>' || c == '/'; }

std::optional<std::pair<std::size_t, std::size_t>> AttributeSpan(std::string_view tag, std::string_view name) {
    const std::string assigned = std::string(name) + "=";
    for (std::size_t at = tag.find(assigned); at != std::string_view::npos; at = tag.find(assigned, at + 1)) {
        // The blank before the name rules out longer names: looking for r, the match inside xr="1"
        // is skipped.
        if (at == 0 || !IsXmlBlank(tag[at - 1])) continue;
        const std::size_t quoteAt = at + assigned.size();
        if (quoteAt >= tag.size() || (tag[quoteAt] != '"' && tag[quoteAt] != '\'')) continue;
        const std::size_t end = tag.find(tag[quoteAt], quoteAt + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::make_pair(at - 1, end + 1);
    }
    return std::nullopt;
}

std::optional<std::string_view> AttributeValue(std::string_view tag, std::string_view name) {
    const auto span = AttributeSpan(tag, name);
    if (!span) return std::nullopt;
    // Past the blank, the name, "=" and the opening quote; before the closing one.
    const std::size_t start = span->first + 1 + name.size() + 2;
    // For <c r="A1"> and the name r the span is 2 to 9, so start is 6 and the length 2: A1.
    return tag.substr(start, span->second - 1 - start);
}

std::optional<std::size_t> TagEnd(std::string_view text, std::size_t at) {
    // Holds the quote that opened the value, so the other kind inside it is ordinary text.
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::nullopt;
}
