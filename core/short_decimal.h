// Whole short plain decimals, a table's usual number fields, read without
// the general reader's steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "double_bits.h"
#include "number_text.h"

// Reads `text` when the whole of it is a short plain decimal: an optional
// "-", then at most 19 ASCII digits with at most one `decimalMark` among
// them, whose value TryExactDecimal gives; returns false for every other
// text, which ReadNumberPrefix reads. The value is the one ReadNumberPrefix
// finds with the same decimal mark, as both take the same significand and
// power of ten: with 19 digits at most, the leading zeros that it skips add
// nothing here.
inline bool TryReadShortDecimal(std::string_view text, double* value, char decimalMark = '.') {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    const char* const first = p;
    std::uint64_t significand = 0;
    const auto readDigits = [&] {
        for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) {
            significand = significand * 10 + static_cast<unsigned char>(*p - '0');
        }
    };
    readDigits();
    std::size_t digits = static_cast<std::size_t>(p - first);
    long long exponent = 0;
    if (p != end && *p == decimalMark) {
        const char* const fraction = ++p;
        readDigits();
        exponent = fraction - p;
        digits += static_cast<std::size_t>(p - fraction);
    }
    // More than 19 digits may have wrapped the significand; they go to the
    // general reader.
    double magnitude;
    if (p != end || digits == 0 || digits > 19 || !TryExactDecimal(significand, exponent, &magnitude)) return false;
    // The sign bit is set without a branch: the sign of a load is anybody's
    // guess, and a branch on it would go the wrong way half the time.
    const std::uint64_t bits = DoubleToBits(magnitude) | static_cast<std::uint64_t>(negative) << 63;
    std::memcpy(value, &bits, sizeof bits);
    return true;
}
