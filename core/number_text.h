// The text of a number in an editable field, in both directions.
//
// Store direction: a double is written with 15 significant digits in the
// layout of "%.15g" (plain decimals from 1e-4 below 1e15, otherwise
// d.ddde+NNN), its digits rounded from the exact value first to 17 digits and
// then to 15, halves away from zero each time.
//
// Load direction: the longest prefix that the "%lf" rules accept is read:
// leading white space, an optional sign, ASCII digits with an optional
// decimal point (always the full stop), an optional exponent that counts
// only when digits follow it. Whatever follows the prefix is ignored. There
// is no syntax for infinity, not-a-number or hexadecimal; a magnitude beyond
// the doubles becomes an infinity of its sign.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Room for the longest number text, "-1.23456789012345e-308" or
// "-0.000123456789012345".
constexpr std::size_t kNumberTextCapacity = 32;

// Writes `value` in the number text form into `out` (no terminator) and
// returns its length. Infinities are written "inf" and "-inf", which read
// back as no number, so a later read can never turn them into a finite
// value; not-a-number, which no read produces, is written "nan".
std::size_t WriteNumberText(double value, char* out);

// The same text as a string.
std::string FormatNumberText(double value);

// What a read found: whether the text starts with a number, its value, and
// how many code units the accepted prefix (leading white space included)
// takes.
struct NumberPrefix {
    bool found = false;
    double value = 0.0;
    std::size_t length = 0;
};

// Whether `c` is white space that may stand before a number: U+0009 to
// U+000D, U+0020, U+00A0, and the Unicode spaces above U+00FF (U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsLeadingSpace(char32_t c);

// Converts an accepted number text, sign included and without white space,
// to the nearest double.
double ConvertAcceptedNumber(std::string_view accepted);

// Reads the longest accepted number prefix of `text`, code units taken as
// Unicode scalars (ASCII for char, UTF-16 or UTF-32 for wchar_t).
template <typename Char>
NumberPrefix ReadNumberPrefix(std::basic_string_view<Char> text) {
    const auto unit = [&](std::size_t i) -> char32_t {
        return i < text.size() ? static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(text[i])) : 0;
    };
    const auto isDigit = [&](std::size_t i) { return unit(i) >= U'0' && unit(i) <= U'9'; };

    // Step 1: leading white space.
    std::size_t i = 0;
    while (i < text.size() && IsLeadingSpace(unit(i))) ++i;
    const std::size_t start = i;

    // Step 2: sign, digits, decimal point and more digits.
    if (unit(i) == U'+' || unit(i) == U'-') ++i;
    std::size_t digits = 0;
    for (; isDigit(i); ++i) ++digits;
    if (unit(i) == U'.') {
        ++i;
        for (; isDigit(i); ++i) ++digits;
    }
    // Step 3: without a digit there is no number.
    if (digits == 0) return {};

    // Step 4: an exponent counts only with at least one digit after it.
    std::size_t end = i;
    if (unit(i) == U'e' || unit(i) == U'E') {
        std::size_t j = i + 1;
        if (unit(j) == U'+' || unit(j) == U'-') ++j;
        if (isDigit(j)) {
            while (isDigit(j)) ++j;
            end = j;
        }
    }

    // Step 5: convert the accepted characters, all of them ASCII; typical
    // numbers are narrowed on the stack, long ones on the heap.
    const std::size_t length = end - start;
    char shortCopy[64];
    std::string longCopy;
    char* accepted = shortCopy;
    if (length > sizeof shortCopy) {
        longCopy.resize(length);
        accepted = longCopy.data();
    }
    for (std::size_t k = start; k < end; ++k) accepted[k - start] = static_cast<char>(unit(k));
    return {true, ConvertAcceptedNumber(std::string_view(accepted, length)), end};
}

inline NumberPrefix ReadNumberPrefix(std::string_view text) { return ReadNumberPrefix<char>(text); }
inline NumberPrefix ReadNumberPrefix(std::wstring_view text) { return ReadNumberPrefix<wchar_t>(text); }
