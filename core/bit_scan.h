// Bit counts of 64-bit words, one instruction where the compiler offers
// one, a short portable loop elsewhere.
#pragma once

#include <cstdint>

#include "precondition.h"

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

// Returns the number of bits of `x` without leading zeros (0 for zero).
inline int BitLength(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
    return x == 0 ? 0 : 64 - __builtin_clzll(x);
#elif defined(_MSC_VER) && defined(_M_X64)
    unsigned long index;
    return _BitScanReverse64(&index, x) ? static_cast<int>(index) + 1 : 0;
#else
    // Halving steps: six tests instead of one per bit.
    int length = 0;
    for (int step = 32; step > 0; step /= 2) {
        if (x >> step != 0) {
            x >>= step;
            length += step;
        }
    }
    return length + static_cast<int>(x);
#endif
}

// Returns the number of zero bits below the lowest set bit of `x`, which
// must not be zero.
inline int TrailingZeroBits(std::uint64_t x) {
    PARVOLENT_EXPECTS(x != 0);
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctzll(x);
#elif defined(_MSC_VER) && defined(_M_X64)
    unsigned long index;
    _BitScanForward64(&index, x);
    return static_cast<int>(index);
#else
    int count = 0;
    while ((x & 1) == 0) {
        x >>= 1;
        ++count;
    }
    return count;
#endif
}
