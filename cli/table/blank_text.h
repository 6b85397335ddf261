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

// Whether every field of a row is blank (true for a row of no field): a
// spreadsheet's empty row (",,,,"), a blank record wherever it stands.
// `textOf` gives the text of each element of `fields`.
template <typename Fields, typename TextOf>
bool IsBlankRow(const Fields& fields, TextOf&& textOf) {
    for (const auto& field : fields) {
        if (!IsBlankText(textOf(field))) return false;
    }
    return true;
}

// The same for a row of field texts.
template <typename Texts>
bool IsBlankRow(const Texts& texts) {
    return IsBlankRow(texts, [](std::string_view text) { return text; });
}

// `text` without blanks at either end.
std::string_view TrimBlanks(std::string_view text);
