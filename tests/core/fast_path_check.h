// Holds the faster digit paths against the full exact expansion.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "bits.h"
#include "decimal_digits.h"

// Checks `perExponent` random doubles at every binary exponent, from the
// subnormals to the largest doubles.
inline void ExpectFasterPathsMatchFullExpansion(int perExponent, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        for (int i = 0; i < perExponent; ++i) {
            const double value = std::ldexp(1.0 + static_cast<double>(engine() >> 12) / 4503599627370496.0, exponent);
            const SeventeenDigits fast = RoundToSeventeenDigits(value);
            const SeventeenDigits slow = RoundToSeventeenDigitsSlow(value);
            ASSERT_EQ(fast.digits, slow.digits) << "bits 0x" << std::hex << ToBits(value);
            ASSERT_EQ(fast.exponent, slow.exponent) << "bits 0x" << std::hex << ToBits(value);
        }
    }
}
