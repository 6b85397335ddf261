// The few unsigned 128-bit operations the exact digit path needs, on
// compilers with and without a native 128-bit integer.
#pragma once

#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(PARVOLENT_PORTABLE_UINT128)
#define PARVOLENT_NATIVE_UINT128 1
// The extension keyword keeps -Wpedantic quiet about the non-standard type.
__extension__ typedef unsigned __int128 NativeUInt128;
#endif

struct UInt128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

// Computes the full 128-bit product a * b.
inline UInt128 Multiply64(std::uint64_t a, std::uint64_t b) {
#if defined(PARVOLENT_NATIVE_UINT128)
    const NativeUInt128 product = static_cast<NativeUInt128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    // Schoolbook on 32-bit halves; no partial sum below can overflow 64 bits.
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFFu)};
#endif
}

// Computes x * factor for a factor below 2^32; the caller guarantees that the
// product fits in 128 bits.
inline UInt128 MultiplySmall(UInt128 x, std::uint32_t factor) {
    const UInt128 low = Multiply64(x.low, factor);
    return {x.high * factor + low.high, low.low};
}

// Computes x >> shift for shift in [0, 127].
inline std::uint64_t ShiftRightTo64(UInt128 x, unsigned shift) {
    if (shift == 0) return x.low;
    if (shift < 64) return (x.low >> shift) | (x.high << (64 - shift));
    return x.high >> (shift - 64);
}
