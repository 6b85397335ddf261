// How a message shows a text from the input: in double quotes, and cut
// short when long, so that a bad field of megabytes gives a message of a
// line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest text quoted whole, in characters.
constexpr std::size_t kQuotedCharacters = 60;

// `text` in double quotes when it has at most kQuotedCharacters characters;
// otherwise its first kQuotedCharacters characters, "…" inside the quotes
// and the whole length after them: "123…" (5242880 bytes). A character is
// a UTF-8 sequence, or a byte that starts none, so a cut never splits one.
// The bytes are kept as they are, NUL and invalid UTF-8 included.
std::string QuoteField(std::string_view text);
