// Small integer-to-text helpers shared by the number text rules.
#pragma once

#include <cstddef>
#include <cstdint>

// Returns 10^exponent for exponent in [0, 19].
inline std::uint64_t Pow10(int exponent) {
    // clang-format off
    static constexpr std::uint64_t kPowers[20] = {
        1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
        100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
        10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
        100000000000000000ull, 1000000000000000000ull, 10000000000000000000ull};
    // clang-format on
    return kPowers[exponent];
}

// Returns the number of bits of `x` without leading zeros (0 for zero).
inline int BitLength(std::uint64_t x) {
    // Halving steps: six tests instead of one per bit.
    int length = 0;
    for (int step = 32; step > 0; step /= 2) {
        if (x >> step != 0) {
            x >>= step;
            length += step;
        }
    }
    return length + static_cast<int>(x);
}

// Writes `value` in decimal without leading zeros ("0" for zero) and returns
// the number of characters written (at most 20). Two digits per division
// from a table of the pairs 00 to 99.
inline std::size_t WriteDecimal(std::uint64_t value, char* out) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char reversed[20];
    std::size_t count = 0;
    while (value >= 100) {
        const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        reversed[count++] = kPairs[pair + 1];
        reversed[count++] = kPairs[pair];
    }
    if (value >= 10) {
        const std::size_t pair = static_cast<std::size_t>(value) * 2;
        reversed[count++] = kPairs[pair + 1];
        reversed[count++] = kPairs[pair];
    } else {
        reversed[count++] = static_cast<char>('0' + value);
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}
