// Holds the faster digit paths against the full exact expansion.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "bits.h"
#include "decimal_digits.h"

// Checks `perExponent` random doubles at every binary exponent from the
// subnormals up to 2^60, past where the full expansion takes over (1e17).
inline void ExpectFasterPathsMatchFullExpansion(int perExponent, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    for (int exponent = -1074; exponent <= 60; ++exponent) {
        for (int i = 0; i < perExponent; ++i) {
            const double value = std::ldexp(1.0 + static_cast<double>(engine() >> 12) / 4503599627370496.0, exponent);
            const SeventeenDigits fast = RoundToSeventeenDigits(value);
            const SeventeenDigits slow = RoundToSeventeenDigitsSlow(value);
            ASSERT_EQ(fast.digits, slow.digits) << "bits 0x" << std::hex << ToBits(value);
            ASSERT_EQ(fast.exponent, slow.exponent) << "bits 0x" << std::hex << ToBits(value);
        }
    }
}
