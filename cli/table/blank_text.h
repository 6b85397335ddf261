// Blanks in UTF-8 text: the white space that the number rules allow before
// a number (IsLeadingSpace), here also allowed after it and around column
// names. A spreadsheet's no-break space (U+00A0) and the ideographic space
// of an East Asian input method count as blanks, as in the dialog.
#pragma once

#include <cstddef>
#include <string_view>

// Returns the index of the first character at or after `position` that is
// not a blank (text.size() when there is none).
std::size_t SkipBlanks(std::string_view text, std::size_t position);

// Whether `text` holds blanks only (true for the empty text).
bool IsBlankText(std::string_view text);

// `text` without blanks at either end.
std::string_view TrimBlanks(std::string_view text);
