// Error-free transformations of doubles and sums of two doubles, for the
// few results that must be known far beyond a double's precision.
//
// Only +, -, *, / and comparisons are used, each rounded as IEEE 754
// prescribes, and the build forbids contracting them into fused
// multiply-adds, so every platform gives the same bits; no C library
// routine is trusted with a last bit.
#pragma once

#include <cstdint>

#include "double_bits.h"

// An unevaluated sum: the value is hi + lo, with |lo| at most half a unit
// in the last place of hi once normalised.
struct DoubleDouble {
    double hi;
    double lo;
};

// a + b exactly, as the rounded sum and its error (Knuth's two-sum, for
// any magnitudes).
inline DoubleDouble TwoSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    return {sum, (a - aPart) + (b - bPart)};
}

// a + b exactly for |a| >= |b| or a == 0 (Dekker's fast two-sum).
inline DoubleDouble FastTwoSum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// a * b exactly, as the rounded product and its error (Dekker's product on
// Veltkamp's halves of 26 and 27 bits), for |a| and |b| below 2^995 so that
// the splitting does not overflow. A partial product below the normal range
// loses bits: at most 2^-1074 in all.
inline DoubleDouble TwoProduct(double a, double b) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const auto split = [](double v) {
        const double scaled = kSplitter * v;
        const double high = scaled - (scaled - v);
        return DoubleDouble{high, v - high};
    };
    const DoubleDouble as = split(a);
    const DoubleDouble bs = split(b);
    const double product = a * b;
    const double error = ((as.hi * bs.hi - product) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {product, error};
}

// 2^k, for k from -1022 to 1023.
inline double PowerOfTwo(int k) {
    return DoubleFromBits(static_cast<std::uint64_t>(k + kDoubleExponentBias) << kDoubleFractionBits);
}

// value * 2^k for k from -1076 to 1074. For `value` between 2^-54 and 4
// only the last multiplication can round, so the result is value * 2^k
// rounded once; it is exact unless it falls below the normal range.
inline double TimesPowerOfTwo(double value, int k) {
    if (k > 1023) return value * PowerOfTwo(k - 1023) * PowerOfTwo(1023);
    if (k < -1022) return value * PowerOfTwo(k + 1022) * PowerOfTwo(-1022);
    return value * PowerOfTwo(k);
}

// The exponent e with 2^e <= m < 2^(e+1), for a finite m > 0: from the
// bits, which for a number below the normal range hold it times 2^54.
inline int BinaryExponent(double m) {
    const int biased = BiasedExponentOf(DoubleToBits(m));
    if (biased == 0) return BinaryExponent(m * 18014398509481984.0) - 54;
    return biased - kDoubleExponentBias;
}
