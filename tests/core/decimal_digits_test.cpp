// Rounding the exact value to 17 significant digits, grouped by corner case.
#include <gtest/gtest.h>

#include <cmath>

#include "bits.h"
#include "decimal_digits.h"
#include "fast_path_check.h"

namespace {

struct DigitsCase {
    double value;
    std::uint64_t digits;
    int exponent;
};

// By corner case: ordinary values, then subnormals and the extremes, then
// carries through nines.
const DigitsCase kDigits[] = {
    {1.0, 10000000000000000, 0},
    {1.45, 14500000000000000, 0},   // 1.44999999999999995559...
    {0.15, 14999999999999999, -1},  // 0.149999999999999994448...
    {0.25, 25000000000000000, -1},
    {1000.05, 10000500000000000, 3},  // 1000.04999999999995452...
    {123456789.123456789, 12345678912345679, 8},
    {9007199254740993.0, 90071992547409920, 15},  // rounds to 2^53
    {1e23, 99999999999999992, 22},
    {-2.5, 25000000000000000, 0},  // the sign is ignored

    {FromBits(kSmallestSubnormalBits), 49406564584124654, -324},
    {FromBits(kLargestSubnormalBits), 22250738585072009, -308},
    {FromBits(kSmallestNormalBits), 22250738585072014, -308},
    {FromBits(kLargestFiniteBits), 17976931348623157, 308},
    {1e308, 10000000000000000, 308},
    {1e-300, 10000000000000000, -300},

    // The doubles nearest to these powers of ten lie just below them, their
    // first 17 digits all nines and the 18th at least 5.
    {1e-14, 10000000000000000, -14},
    {1e-79, 10000000000000000, -79},
    {1e-305, 10000000000000000, -305},
};

TEST(RoundToSeventeenDigits, Table) {
    for (const DigitsCase& c : kDigits) {
        const SeventeenDigits d = RoundToSeventeenDigits(c.value);
        EXPECT_EQ(d.digits, c.digits) << "value " << c.value;
        EXPECT_EQ(d.exponent, c.exponent) << "value " << c.value;
        const SeventeenDigits slow = RoundToSeventeenDigitsSlow(c.value);
        EXPECT_EQ(slow.digits, c.digits) << "slow path, value " << c.value;
        EXPECT_EQ(slow.exponent, c.exponent) << "slow path, value " << c.value;
    }
}

TEST(RoundToSeventeenDigits, ZeroHasNoDigits) {
    EXPECT_EQ(RoundToSeventeenDigits(0.0).digits, 0u);
    EXPECT_EQ(RoundToSeventeenDigits(-0.0).digits, 0u);
}

TEST(RoundToSeventeenDigits, EighteenthDigitFiveRoundsUp) {
    // 1/2^20 = 0.00000095367431640625 has 17 significant digits and
    // 3/2^20 = 0.00000286102294921875 has 18 ending in an exact 5.
    EXPECT_EQ(RoundToSeventeenDigits(std::ldexp(3.0, -20)).digits, 28610229492187500);
    EXPECT_EQ(RoundToSeventeenDigits(std::ldexp(3.0, -21)).digits, 14305114746093750);
    // 1/2^57 = 6.938893903907228377647697925567626953125e-18: 18th digit 7.
    EXPECT_EQ(RoundToSeventeenDigits(std::ldexp(1.0, -57)).digits, 69388939039072284);
}

TEST(RoundToSeventeenDigits, FasterPathsAgreeWithFullExpansion) { ExpectFasterPathsMatchFullExpansion(300, 7); }

}  // namespace
