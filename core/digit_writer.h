// Small integer-to-text helpers shared by the number text rules.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bit_scan.h"
#include "byte_words.h"
#include "precondition.h"

// Returns 10^exponent for exponent in [0, 19].
inline std::uint64_t Pow10(int exponent) {
    // clang-format off
    static constexpr std::uint64_t kPowers[20] = {
        1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
        100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
        10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
        100000000000000000ull, 1000000000000000000ull, 10000000000000000000ull};
    // clang-format on
    PARVOLENT_EXPECTS(exponent >= 0 && exponent <= 19);
    return kPowers[exponent];
}

// Returns the number of decimal digits of `value` (1 for zero).
inline int DecimalDigitCount(std::uint64_t value) {
    // 1233 / 4096 is just above log10 2, so the estimate from the bit length
    // is the count or one more; one comparison settles it. Setting the
    // lowest bit changes no count and gives zero its one digit.
    value |= 1;
    const int estimate = (BitLength(value) * 1233) >> 12;
    return value < Pow10(estimate) ? estimate : estimate + 1;
}

// Writes `value` in decimal without leading zeros ("0" for zero) and returns
// the number of characters written (at most 20). Two digits per division
// from a table of the pairs 00 to 99, from the last digit back.
inline std::size_t WriteDecimal(std::uint64_t value, char* out) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const std::size_t count = static_cast<std::size_t>(DecimalDigitCount(value));
    char* p = out + count;
    while (value >= 100) {
        const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    }
    if (value >= 10) {
        const std::size_t pair = static_cast<std::size_t>(value) * 2;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return count;
}

// Writes 1 <= value < 10^8 in decimal without leading zeros and returns the
// number of digits; stores eight bytes at `out` whatever that number, so
// the caller must have room for eight. The digits are split in parallel
// lanes of one 64-bit word, first into two halves of four, then pairs, then
// single digits, by multiplications that are exact divisions in these
// ranges: x * 10486 >> 20 is x / 100 below 43,699, x * 103 >> 10 is x / 10
// below 179.
inline std::size_t WriteEightDigitsOrFewer(std::uint32_t value, char* out) {
    // The first digit ends up in the lowest byte, which is stored first.
    const std::uint64_t halves = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Full;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
    const std::uint64_t digits = tens | ((pairs - tens * 10) << 8);
    const int leadingZeros = TrailingZeroBits(digits) / 8;
    const std::uint64_t text = (digits >> (8 * leadingZeros)) + 0x3030303030303030ull;
    StoreEightBytes(text, out);
    return static_cast<std::size_t>(8 - leadingZeros);
}
