// How a message shows a text from the input or the command line: cut short
// when long, so that a bad field or option value of megabytes gives a
// message of a line. Every text a message echoes goes through one of these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest text shown whole, in characters.
constexpr std::size_t kQuotedCharacters = 60;

// `text` in double quotes when it has at most kQuotedCharacters characters;
// otherwise its first kQuotedCharacters characters, "…" inside the quotes
// and the whole length after them: "123…" (5242880 bytes). A character is
// a UTF-8 sequence, so a cut never splits one. A text that is not valid
// UTF-8 is shown as its Windows-1252 reading (windows1252_text.h), so that
// a message is UTF-8 and shows such a table's "°" as the user sees it; the
// length after a cut is still the input's, in bytes. NUL is kept.
std::string QuoteField(std::string_view text);

// `text` cut as QuoteField cuts it, without the quotes: for a name that a
// message shows bare, such as a column's ("missing key column Tag").
std::string CutText(std::string_view text);
