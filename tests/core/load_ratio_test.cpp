// The ratio of a local load to its allowable: its two-decimal text by the
// double rounding, and the rule that only a ratio above 1 at 15 significant
// digits exceeds. Expected texts were worked out with Python's decimal
// module from the exact value of each double, not taken from the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "bits.h"
#include "load_ratio.h"

namespace {

struct RatioTextCase {
    const char* name;  // the double, as written in the source or by its bits
    double ratio;
    const char* text;
};

const RatioTextCase kRatioTexts[] = {
    {"0", 0.0, "0.00"},
    {"0.004", 0.004, "0.00"},
    {"0.005", 0.005, "0.01"},                                  // 0.005000000000000000104...
    {"below 0.005", FromBits(0x3f747ae147ae147aull), "0.00"},  // 17 digits: 0.0049999999999999992
    {"0.015", 0.015, "0.01"},                                  // 17 digits: 0.014999999999999999
    {"0.125", 0.125, "0.13"},                                  // exact half, away from zero; printf gives 0.12
    {"0.135", 0.135, "0.14"},
    {"0.994", 0.994, "0.99"},
    {"below 0.995", FromBits(0x3fefd70a3d70a3d6ull), "0.99"},
    {"0.995", 0.995, "1.00"},
    {"0.996", 0.996, "1.00"},
    {"below 1", 0.9999999999999999, "1.00"},
    {"1", 1.0, "1.00"},
    {"above 1", 1.0000000000000002, "1.00"},
    {"1.004", 1.004, "1.00"},
    {"1.005", 1.005, "1.00"},  // 17 digits: 1.0049999999999999
    {"1.075", 1.075, "1.08"},  // 1.07499999999999995559...; 17 digits: 1.0750000000000000
    {"below 1.075", FromBits(0x3ff1333333333332ull), "1.07"},
    {"2.675", 2.675, "2.67"},  // 17 digits: 2.6749999999999998
    {"99.995", 99.995, "100.00"},
    {"123456.785", 123456.785, "123456.79"},
    {"1e16", 1e16, "10000000000000000.00"},
    {"1e20", 1e20, "100000000000000000000.00"},
    {"1e-3", 1e-3, "0.00"},
    {"smallest subnormal", FromBits(kSmallestSubnormalBits), "0.00"},
    {"infinity", std::numeric_limits<double>::infinity(), "inf"},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), "nan"},
};

TEST(FormatRatio, Table) {
    for (const RatioTextCase& c : kRatioTexts) {
        EXPECT_EQ(FormatRatio(c.ratio), c.text) << c.name;
    }
}

TEST(FormatRatio, LargestDoubleIsWrittenInFull) {
    const std::string text = FormatRatio(FromBits(kLargestFiniteBits));
    EXPECT_EQ(text, "17976931348623157" + std::string(292, '0') + ".00");
}

struct RatioCase {
    double local;
    double allowable;
    const char* text;
    bool exceeds;
};

// |local| / allowable as the division rounds it; the status follows the
// ratio at 15 digits, never its two-decimal text.
const RatioCase kRatios[] = {
    {1000, 1000, "1.00", false},  // exactly at the allowable
    {-1000, 1000, "1.00", false},
    // The rotation's remainder: 2000 at 0 degrees with -3000 beside it.
    {2000.0000000000005, 2000, "1.00", false},  // ratio 1.0000000000000002
    {1000.00001, 1000, "1.00", true},           // 1.00000001
    {1004, 1000, "1.00", true},
    {-996, 1000, "1.00", false},
    {994.9999, 1000, "0.99", false},
    {0.3, 0.1, "3.00", true},                   // 2.9999999999999996
    {0.30000000000000004, 0.3, "1.00", false},  // 0.1 + 0.2 against 0.3: 1 at 15 digits
    {-1075, 1000, "1.08", true},
    {1523.4, 2000, "0.76", false},  // 0.7617
    {-0.0, 1, "0.00", false},
    {1e308, 1e-10, "inf", true},  // the division overflows
    {FromBits(kSmallestSubnormalBits), 1e308, "0.00", false},
    {std::numeric_limits<double>::infinity(), 1000, "inf", true},
    {-std::numeric_limits<double>::quiet_NaN(), 1000, "nan", true},
};

// The doubles around the half 1.000000000000005, and 1 and the double
// below it, held against the C library's exact "%.14e" (15 significant
// digits; no double lies on the half, so its tie rule does not matter).
TEST(RatioExceeds, FifteenDigitsDecide) {
    const double below = FromBits(0x3ff0000000000000ull + 22);  // 1 + 22 * 2^-52
    const double above = FromBits(0x3ff0000000000000ull + 23);
    for (const double ratio : {std::nextafter(1.0, 0.0), 1.0, FromBits(0x3ff0000000000001ull), below, above}) {
        char text[32];
        std::snprintf(text, sizeof text, "%.14e", ratio);
        const bool aboveOne = std::string(text) != "1.00000000000000e+00" && ratio > 1;
        EXPECT_EQ(RatioExceeds(ratio), aboveOne) << text;
    }
    EXPECT_FALSE(RatioExceeds(below));
    EXPECT_TRUE(RatioExceeds(above));
}

TEST(LoadRatio, TextAndStatus) {
    for (const RatioCase& c : kRatios) {
        const double ratio = LoadRatio(c.local, c.allowable);
        EXPECT_EQ(FormatRatio(ratio), c.text) << c.local << " / " << c.allowable;
        EXPECT_EQ(RatioExceeds(ratio), c.exceeds) << c.local << " / " << c.allowable;
    }
}

}  // namespace
