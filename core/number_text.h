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
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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

// The decimal value significand * 10^exponent, when both the significand
// (at most 2^53) and the power of ten (|exponent| <= 22) are doubles
// exactly, so that one correctly rounded product or quotient gives the
// nearest double; returns false for every other pair.
inline bool TryExactDecimal(std::uint64_t significand, long long exponent, double* value) {
    static constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (significand > (1ull << 53) || exponent < -22 || exponent > 22) return false;
    // Both operands are exact, and IEEE-754 rounds the one operation
    // correctly; the build keeps it in double precision.
    const double exact = static_cast<double>(significand);
    *value = exponent < 0 ? exact / kPowers[-exponent] : exact * kPowers[exponent];
    return true;
}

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

    // Step 2: sign, digits, decimal point and more digits. The first
    // 19 digits from the first non-zero one are gathered on the way, and
    // the power of ten of the last digit; both serve only when there are at
    // most 19.
    const bool negative = unit(i) == U'-';
    if (unit(i) == U'+' || negative) ++i;
    std::size_t digits = 0;
    int significantDigits = 0;
    std::uint64_t significand = 0;
    long long exponent = 0;
    const auto gather = [&](char32_t c) {
        if (significand != 0 || c != U'0') ++significantDigits;
        if (significantDigits <= 19) significand = significand * 10 + (c - U'0');
    };
    for (; isDigit(i); ++i, ++digits) gather(unit(i));
    if (unit(i) == U'.') {
        ++i;
        for (; isDigit(i); ++i, ++digits, --exponent) gather(unit(i));
    }
    // Step 3: without a digit there is no number.
    if (digits == 0) return {};

    // Step 4: an exponent counts only with at least one digit after it. Its
    // value is capped far beyond any double's range, where only the
    // general conversion below looks at it.
    std::size_t end = i;
    if (unit(i) == U'e' || unit(i) == U'E') {
        std::size_t j = i + 1;
        const bool negativeExponent = unit(j) == U'-';
        if (unit(j) == U'+' || negativeExponent) ++j;
        if (isDigit(j)) {
            long long written = 0;
            for (; isDigit(j); ++j) {
                if (written < 100000) written = written * 10 + static_cast<long long>(unit(j) - U'0');
            }
            exponent += negativeExponent ? -written : written;
            end = j;
        }
    }

    // Step 5: short significands with small exponents are exact in one
    // operation; the rest, all ASCII, go to the general conversion, typical
    // ones narrowed on the stack, long ones on the heap.
    double magnitude;
    if (significantDigits <= 19 && TryExactDecimal(significand, exponent, &magnitude)) {
        return {true, negative ? -magnitude : magnitude, end};
    }
    const std::size_t length = end - start;
    if constexpr (std::is_same_v<Char, char>) {
        return {true, ConvertAcceptedNumber(text.substr(start, length)), end};
    } else {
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
}

inline NumberPrefix ReadNumberPrefix(std::string_view text) { return ReadNumberPrefix<char>(text); }
inline NumberPrefix ReadNumberPrefix(std::wstring_view text) { return ReadNumberPrefix<wchar_t>(text); }
