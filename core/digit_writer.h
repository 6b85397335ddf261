// Small integer-to-text helpers shared by the number text rules.
#pragma once

#include <cstddef>
#include <cstdint>

// Returns 10^exponent for exponent in [0, 19].
inline std::uint64_t Pow10(int exponent) {
    static constexpr std::uint64_t kPowers[20] = {
        1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
        100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
        10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
        100000000000000000ull, 1000000000000000000ull, 10000000000000000000ull};
    return kPowers[exponent];
}

// Writes `value` in decimal without leading zeros ("0" for zero) and returns
// the number of characters written (at most 20).
inline std::size_t WriteDecimal(std::uint64_t value, char* out) {
    char reversed[20];
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}
