// Start tags read as they are written, for the parts a copy edits in place
// (a sheet's rows, the styles): offsets into the bytes, never a decoded
// document, so that every byte not edited stays as it was. An attribute is
// found after any XML blank, its value in double or single quotes.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

bool IsXmlBlank(char c);

// Whether `c` ends an element's name in a tag.
bool EndsXmlName(char c);

// Where the attribute `name` stands in the start tag `tag`: from the blank
// before its name to past its closing quote; none without one.
std::optional<std::pair<std::size_t, std::size_t>> AttributeSpan(std::string_view tag, std::string_view name);

// The value of the attribute `name` of the start tag `tag`, as written
// between its quotes; none without one.
std::optional<std::string_view> AttributeValue(std::string_view tag, std::string_view name);

// The offset past the '>' that ends the tag starting at `at` of `text`, a
// '>' in a quoted value passed over; none for a tag cut short.
std::optional<std::size_t> TagEnd(std::string_view text, std::size_t at);
