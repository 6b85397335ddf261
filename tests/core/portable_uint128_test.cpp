// The exact digit path built without a native 128-bit integer, as compilers
// without one build it.
#include <gtest/gtest.h>

#include <cmath>

#include "bits.h"
#include "decimal_digits.h"
#include "fast_path_check.h"
#define PARVOLENT_PORTABLE_UINT128
#include "uint128.h"

namespace {

// The exact product is high * 2^64 + low, so each row states both halves of the 128-bit result.
struct ProductCase {
    std::uint64_t a, b;
    std::uint64_t high, low;
};

// The second row is the largest product two 64-bit factors can give, 2^128 - 2^65 + 1. The last
// two lie on either side of 2^64: 2^32 squared just reaches the high half, and 2^32 - 1 squared
// stays in the low one.
const ProductCase kProducts[] = {
    {0, 0, 0, 0},
    {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFEull, 1},
    {0x1FFFFFFFFFFFFFull, 10000000000000000000ull, 0x1158E460913CFFull, 0x7538DCFB76180000ull},
    {1ull << 32, 1ull << 32, 1, 0},
    {0xFFFFFFFFull, 0xFFFFFFFFull, 0, 0xFFFFFFFE00000001ull},
};

TEST(PortableUInt128, Products) {
    for (const ProductCase& c : kProducts) {
        const UInt128 p = Multiply64(c.a, c.b);
        EXPECT_EQ(p.high, c.high) << c.a << " * " << c.b;
        EXPECT_EQ(p.low, c.low) << c.a << " * " << c.b;
    }
}

TEST(PortableUInt128, FasterPathsAgreeWithFullExpansion) { ExpectFasterPathsMatchFullExpansion(100, 11); }

}  // namespace
