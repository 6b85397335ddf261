// A million doubles of every magnitude, held against an exact reference that
// shares no code with the core.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bits.h"
#include "exact_reference.h"
#include "load_value_text.h"
#include "number_text.h"
#include "random_doubles.h"

namespace {

TEST(ReferenceDigits, MillionRandomDoubles) {
    DoubleSource source(20261215);
    int failures = 0;
    for (int i = 0; i < 1000000 && failures < 10; ++i) {
        const double value = source.Next();
        const std::string loadText = FormatLoadValue(value);
        const TruncatedDigits exact = ExactLeadingDigits(value);
        const std::string loadReference = ReferenceLoadValueText(value, exact);
        const std::string numberText = FormatNumberText(value);
        const std::string numberReference = ReferenceNumberText(value, exact);
        if (loadText != loadReference || numberText != numberReference) {
            ++failures;
            ADD_FAILURE() << "bits 0x" << std::hex << ToBits(value) << std::dec << " (" << value << "): load text \""
                          << loadText << "\" want \"" << loadReference << "\", number text \"" << numberText
                          << "\" want \"" << numberReference << "\"";
        }
    }
}

// Returns the doubles from `steps` below `value` to `steps` above it.
std::vector<double> Neighbours(double value, int steps) {
    std::vector<double> around{value};
    double below = value, above = value;
    for (int i = 0; i < steps; ++i) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, HUGE_VAL);
        around.push_back(below);
        around.push_back(above);
    }
    return around;
}

// The result text takes a 64-bit path below 1e15 and the 17-digit path
// from there up; the 64-bit path decides on its own whether the 17-digit
// rounding carries into the hundredths (by one shift below 100000), and
// writes up to eight digits at once (below 9999999.95, and from 0.95, where
// the text has two digits).
// These doubles lie on both sides of every edge: the magnitudes where the
// paths change, and the doubles next
// to x.x5 whose digits from the third decimal on are nines up to the 17th
// (1.45 is 1.4499999999999999556, 17 digits 1.4500000000000000).
TEST(ReferenceDigits, ResultTextPathsMeetAtEveryEdge) {
    std::vector<double> values;
    for (const double edge :
         {std::ldexp(1.0, -11), 0.005, 0.01, 0.05, 0.95, 1.0, 99999.995, 100000.0, 9999999.95, 1e14, 1e15,
          std::ldexp(1.0, 52), std::ldexp(1.0, 53), 9999999999999.95, 99999999999999.95, 999999999999999.9}) {
        for (const double value : Neighbours(edge, 4)) values.push_back(value);
    }
    std::mt19937_64 engine(14);
    for (int digits = 1; digits <= 17; ++digits) {
        // Hundredths ending in 5, N / 100 with N of `digits` digits.
        const std::uint64_t low = digits == 1 ? 0 : static_cast<std::uint64_t>(std::pow(10.0, digits - 2));
        for (int i = 0; i < 2000; ++i) {
            const std::uint64_t n = (low + engine() % (9 * low + 1)) * 10 + 5;
            for (const double value : Neighbours(static_cast<double>(n) / 100.0, 2)) values.push_back(value);
        }
    }

    int carries = 0, others = 0;
    for (const double value : values) {
        const TruncatedDigits exact = ExactLeadingDigits(value);
        const std::string expected = ReferenceLoadValueText(value, exact);
        ASSERT_EQ(FormatLoadValue(value), expected) << "bits 0x" << std::hex << ToBits(value);
        ASSERT_EQ(FormatLoadValue(-value), ReferenceLoadValueText(-value, exact))
            << "bits 0x" << std::hex << ToBits(value);
        // The same digits without the 17-digit rounding: a different text
        // means that the rounding carried into the hundredths.
        TruncatedDigits truncated = exact;
        truncated.digits[17] = '0';
        ++(ReferenceLoadValueText(value, truncated) != expected ? carries : others);
    }
    EXPECT_GT(carries, 100);
    EXPECT_GT(others, 100);
}

TEST(ReferenceDigits, ReferenceAgreesWithHandCheckedTexts) {
    // The reference itself, on values whose texts were worked out by hand.
    const auto loadText = [](double v) { return ReferenceLoadValueText(v, ExactLeadingDigits(v)); };
    const auto numberText = [](double v) { return ReferenceNumberText(v, ExactLeadingDigits(v)); };
    EXPECT_EQ(loadText(1.45), "1.5      ");
    EXPECT_EQ(loadText(0.25), "0.3      ");
    EXPECT_EQ(loadText(-9.96), "-10.0    ");
    EXPECT_EQ(loadText(1e23), "99999999999999992000000.0");
    EXPECT_EQ(numberText(100000000000000.5), "100000000000001");
    EXPECT_EQ(numberText(0.00001), "1e-005");
    EXPECT_EQ(ExactLeadingDigits(FromBits(kSmallestSubnormalBits)).digits, "494065645841246544");
    EXPECT_EQ(ExactLeadingDigits(FromBits(kSmallestSubnormalBits)).exponent, -324);
}

}  // namespace
