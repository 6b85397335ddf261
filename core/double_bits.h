#pragma once

// The layout of an IEEE 754 double, named once for every reader of its bits:
// one sign bit, eleven exponent bits biased by 1023, fifty-two fraction bits.
// A normal double is (2^52 + fraction) * 2^(biased - 1075); a biased
// exponent of zero holds zero and the subnormals, fraction * 2^-1074.

#include <cstdint>
#include <cstring>

constexpr int kDoubleFractionBits = 52;
constexpr std::uint64_t kDoubleFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;
constexpr std::uint64_t kDoubleHiddenBit = std::uint64_t{1} << kDoubleFractionBits;
// The biased exponent of the infinities and not-a-number.
constexpr int kDoubleExponentMask = 0x7FF;
// The bias of the exponent field: a normal double is 1.f * 2^(e - 1023).
constexpr int kDoubleExponentBias = 1023;
// The biased exponent e of a double m * 2^(e - kDoubleIntegerBias), with m
// its 53-bit integer mantissa.
constexpr int kDoubleIntegerBias = kDoubleExponentBias + kDoubleFractionBits;

inline std::uint64_t DoubleToBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double DoubleFromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline int BiasedExponentOf(std::uint64_t bits) {
    return static_cast<int>((bits >> kDoubleFractionBits) & kDoubleExponentMask);
}

inline std::uint64_t SignBitOf(std::uint64_t bits) { return bits >> 63; }
