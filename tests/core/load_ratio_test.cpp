// The ratio of a local load to its allowable: its two-decimal text by the
// double rounding, the rule that a ratio above 1 exceeds, and the summary's
// text that differs from 1. Expected texts were worked out with Python's decimal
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
// ratio, never its two-decimal text.
const RatioCase kRatios[] = {
    {1000, 1000, "1.00", false},  // exactly at the allowable
    {-1000, 1000, "1.00", false},
    {2000.0000000000005, 2000, "1.00", true},  // ratio 1.0000000000000002
    {1000.00001, 1000, "1.00", true},          // 1.00000001
    {1004, 1000, "1.00", true},
    {-996, 1000, "1.00", false},
    {994.9999, 1000, "0.99", false},
    {0.3, 0.1, "3.00", true},                  // 2.9999999999999996
    {0.30000000000000004, 0.3, "1.00", true},  // 0.1 + 0.2 against 0.3
    {-1075, 1000, "1.08", true},
    {1523.4, 2000, "0.76", false},  // 0.7617
    {-0.0, 1, "0.00", false},
    {1e308, 1e-10, "inf", true},  // the division overflows
    {FromBits(kSmallestSubnormalBits), 1e308, "0.00", false},
    {std::numeric_limits<double>::infinity(), 1000, "inf", true},
    {-std::numeric_limits<double>::quiet_NaN(), 1000, "nan", true},
};

TEST(RatioExceeds, AboveOneExceeds) {
    EXPECT_FALSE(RatioExceeds(std::nextafter(1.0, 0.0)));
    EXPECT_FALSE(RatioExceeds(1.0));
    EXPECT_TRUE(RatioExceeds(std::nextafter(1.0, 2.0)));
    EXPECT_TRUE(RatioExceeds(std::numeric_limits<double>::quiet_NaN()));
}

// The summary's text: two decimals unless a ratio above 1 would read
// "1.00". Expected digits from the doubles' exact values (Python decimal).
TEST(FormatRatioApartFromOne, Table) {
    const struct {
        double ratio;
        const char* text;
    } cases[] = {
        {1.0, "1.00"},
        {0.996, "1.00"},                             // not above 1
        {1.0000000000000002, "1.0000000000000002"},  // 1 + 2^-52 = 1.000000000000000222...
        {1.0000000000000004, "1.0000000000000004"},  // 1 + 2^-51 = 1.000000000000000444...
        {1.000000002, "1.000000002"},                // 1.00000000199999998...
        {1.0000000019, "1.000000002"},               // rounded at its first digit that is not 0
        {1.0000000099, "1.00000001"},                // the carry's zero dropped
        {1.004, "1.004"},
        {1.0049, "1.005"},
        {1.005, "1.005"},  // 17 digits 1.0049999999999999: the first three decimals, rounded up by the 9
        {1.075, "1.08"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatRatioApartFromOne(c.ratio), c.text) << c.ratio;
}

TEST(LoadRatio, TextAndStatus) {
    for (const RatioCase& c : kRatios) {
        const double ratio = LoadRatio(c.local, c.allowable);
        EXPECT_EQ(FormatRatio(ratio), c.text) << c.local << " / " << c.allowable;
        EXPECT_EQ(RatioExceeds(ratio), c.exceeds) << c.local << " / " << c.allowable;
    }
}

}  // namespace
