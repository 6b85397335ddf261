// The text of a number in an editable field, in both directions.
//
// Store direction: a double is written with 15 significant digits in the
// layout of "%.15g" (plain decimals from 1e-4 below 1e15, otherwise
// d.ddde+NNN), its digits rounded from the exact value first to 17 digits and
// then to 15, halves away from zero each time.
//
// Load direction: the longest prefix that the "%lf" rules accept is read:
// leading white space, an optional sign, ASCII digits with an optional
// decimal point (the full stop), an optional exponent that counts only when
// digits follow it. Whatever follows the prefix is ignored. There is no
// syntax for infinity, not-a-number or hexadecimal; a magnitude beyond the
// doubles becomes an infinity of its sign. A table's numbers are read by
// the same rules with other marks (NumberMarks).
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

// U+2212, the minus sign of word processors, in UTF-8.
inline constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";

// The marks of a number text besides its digits and exponent: the dialog's
// are the full stop and "-"; a table's decimal mark may be a comma, and its
// minus also U+2212, in the sign and in the exponent's.
struct NumberMarks {
    char decimalMark = '.';
    bool unicodeMinus = false;
};

// Whether `c` is white space that may stand before a number: U+0009 to
// U+000D, U+0020, U+00A0, and the Unicode spaces above U+00FF (U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsLeadingSpace(char32_t c);

// Converts an accepted number text, sign included and without white space,
// with `decimalMark` as its decimal point, to the nearest double.
double ConvertAcceptedNumber(std::string_view accepted, char decimalMark = '.');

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

// Reads the longest accepted number prefix of `text`, written with
// `marks`, code units taken as Unicode scalars (ASCII for char, UTF-16 or
// UTF-32 for wchar_t; for char, U+2212 is its three UTF-8 bytes).
template <typename Char>
NumberPrefix ReadNumberPrefix(std::basic_string_view<Char> text, NumberMarks marks = {}) {
    const auto unit = [&](std::size_t i) -> char32_t {
        return i < text.size() ? static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(text[i])) : 0;
    };
    const auto isDigit = [&](std::size_t i) { return unit(i) >= U'0' && unit(i) <= U'9'; };
    const char32_t decimalMark = static_cast<unsigned char>(marks.decimalMark);
    // The length of the minus sign at `i` (at most text.size()), 0 for none.
    const auto minusAt = [&](std::size_t i) -> std::size_t {
        if (unit(i) == U'-') return 1;
        if (!marks.unicodeMinus) return 0;
        if constexpr (sizeof(Char) == 1) {
            return text.compare(i, kUnicodeMinus.size(), kUnicodeMinus) == 0 ? kUnicodeMinus.size() : 0;
        } else {
            return unit(i) == 0x2212 ? 1 : 0;
        }
    };

    // Step 1: leading white space.
    std::size_t i = 0;
    while (i < text.size() && IsLeadingSpace(unit(i))) ++i;

    // Step 2: sign, digits, decimal point and more digits. The first
    // 19 digits from the first non-zero one are gathered on the way, and
    // the power of ten of the last digit; both serve only when there are at
    // most 19.
    const std::size_t minus = minusAt(i);
    const bool negative = minus != 0;
    i += negative ? minus : unit(i) == U'+' ? 1 : 0;
    const std::size_t magnitudeStart = i;
    std::size_t digits = 0;
    int significantDigits = 0;
    std::uint64_t significand = 0;
    long long exponent = 0;
    const auto gather = [&](char32_t c) {
        if (significand != 0 || c != U'0') ++significantDigits;
        if (significantDigits <= 19) significand = significand * 10 + (c - U'0');
    };
    for (; isDigit(i); ++i, ++digits) gather(unit(i));
    if (unit(i) == decimalMark) {
        ++i;
        for (; isDigit(i); ++i, ++digits, --exponent) gather(unit(i));
    }
    // Step 3: without a digit there is no number.
    if (digits == 0) return {};

    // Step 4: an exponent counts only with at least one digit after it. Its
    // value is capped far beyond any double's range, where only the
    // general conversion below looks at it.
    std::size_t end = i;
    std::size_t exponentMinus = 0;  // the length of the exponent's minus sign, when it counts
    if (unit(i) == U'e' || unit(i) == U'E') {
        std::size_t j = i + 1;
        const std::size_t signLength = minusAt(j);
        const bool negativeExponent = signLength != 0;
        j += negativeExponent ? signLength : unit(j) == U'+' ? 1 : 0;
        if (isDigit(j)) {
            exponentMinus = signLength;
            long long written = 0;
            for (; isDigit(j); ++j) {
                if (written < 100000) written = written * 10 + static_cast<long long>(unit(j) - U'0');
            }
            exponent += negativeExponent ? -written : written;
            end = j;
        }
    }

    // Step 5: short significands with small exponents are exact in one
    // operation; the rest go to the general conversion, which reads the
    // magnitude in ASCII with the decimal mark: a char text's as it stands,
    // any other (wide, or with U+2212 before its exponent) narrowed with "-"
    // for its minus, typical ones on the stack, long ones on the heap.
    double magnitude;
    if (significantDigits <= 19 && TryExactDecimal(significand, exponent, &magnitude)) {
        return {true, negative ? -magnitude : magnitude, end};
    }
    const std::size_t length = end - magnitudeStart;
    if constexpr (std::is_same_v<Char, char>) {
        if (exponentMinus <= 1) {
            magnitude = ConvertAcceptedNumber(text.substr(magnitudeStart, length), marks.decimalMark);
            return {true, negative ? -magnitude : magnitude, end};
        }
    }
    char shortCopy[64];
    std::string longCopy;
    char* accepted = shortCopy;
    if (length > sizeof shortCopy) {
        longCopy.resize(length);
        accepted = longCopy.data();
    }
    std::size_t narrowed = 0;
    for (std::size_t k = magnitudeStart; k < end; ++k) {
        // Only the exponent's sign can be a minus here.
        const std::size_t minusLength = minusAt(k);
        accepted[narrowed++] = minusLength != 0 ? '-' : static_cast<char>(unit(k));
        if (minusLength != 0) k += minusLength - 1;
    }
    magnitude = ConvertAcceptedNumber(std::string_view(accepted, narrowed), marks.decimalMark);
    return {true, negative ? -magnitude : magnitude, end};
}

inline NumberPrefix ReadNumberPrefix(std::string_view text, NumberMarks marks = {}) {
    return ReadNumberPrefix<char>(text, marks);
}
inline NumberPrefix ReadNumberPrefix(std::wstring_view text, NumberMarks marks = {}) {
    return ReadNumberPrefix<wchar_t>(text, marks);
}
