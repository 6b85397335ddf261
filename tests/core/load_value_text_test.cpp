// The one-decimal text of a result: double rounding, halves away from zero,
// sign bit, padding to nine characters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "bits.h"
#include "load_value_text.h"

namespace {

// Each row is checked twice, against the padded and the unpadded writer, so the text is kept apart
// from its padding.
struct TextCase {
    double value;
    const char* text;  // before the padding
    // Nine less the length of the text, or 0 once the text has nine characters or more: "-0.0" has
    // four and takes 5, "-1234567.8" has ten and takes none.
    int blanks;
};

// Rounding goes first to 17 significant digits, then to one decimal, so a value just under a half
// can still go up: 1.45 does, while 0.15 is still below the half at 17 digits and goes down.
// Integer digits after the 17th are written as zeros, as the 2^60 row shows.
const TextCase kTexts[] = {
    {0.0, "0.0", 6},
    {-0.0, "-0.0", 5},
    {0.04, "0.0", 6},
    {-0.04, "-0.0", 5},
    {0.05, "0.1", 6},  // the double is 0.05000000000000000277...
    {-0.05, "-0.1", 5},
    {0.15, "0.1", 6},  // 17 digits give 0.14999999999999999
    {0.25, "0.3", 6},  // exact half, away from zero
    {-0.25, "-0.3", 5},
    {0.35, "0.3", 6},
    {0.45, "0.5", 6},
    {0.75, "0.8", 6},
    {0.95, "0.9", 6},
    {0.96, "1.0", 6},  // carry into the integer part
    {1.45, "1.5", 6},  // 1.44999999999999995559...; 17 digits give 1.4500000000000000
    {-1.45, "-1.5", 5},
    {2.25, "2.3", 6},
    {2.5, "2.5", 6},
    {9.96, "10.0", 5},
    {-9.96, "-10.0", 4},
    {99.95, "100.0", 4},
    {1000.05, "1000.1", 3},  // 1000.04999999999995452...; 17 digits give 1000.0500000000000
    {99999.95, "99999.9", 2},
    {123456.78, "123456.8", 1},
    {1234567.8, "1234567.8", 0},
    {-1234567.8, "-1234567.8", 0},
    {1e15, "1000000000000000.0", 0},
    {1e17, "100000000000000000.0", 0},
    {1152921504606846976.0, "1152921504606847000.0", 0},  // 2^60
    {1e23, "99999999999999992000000.0", 0},               // 99999999999999991611392
    {1e-300, "0.0", 6},
    {-FromBits(kSmallestSubnormalBits), "-0.0", 5},
    {0.0049999999999999, "0.0", 6},
    {0.095, "0.1", 6},  // 0.095000000000000001...
    {0.0999999999999999999, "0.1", 6},
    {999999999999999.9, "999999999999999.9", 0},
    {9999999999999998.0, "9999999999999998.0", 0},
};

TEST(FormatLoadValue, Table) {
    for (const TextCase& c : kTexts) {
        const std::string expected = std::string(c.text) + std::string(static_cast<std::size_t>(c.blanks), ' ');
        EXPECT_EQ(FormatLoadValue(c.value), expected) << "value " << c.value;
        char unpadded[kLoadValueTextCapacity];
        // The string is built from the buffer and the writer's return value, so the text needs no
        // terminating null.
        EXPECT_EQ(std::string(unpadded, WriteUnpaddedLoadValueText(c.value, unpadded)), c.text) << "value " << c.value;
    }
}

TEST(FormatLoadValue, LargestMagnitudesAreWrittenInFull) {
    const std::string huge = FormatLoadValue(1e308);
    EXPECT_EQ(huge, "1" + std::string(308, '0') + ".0");
    const std::string largest = FormatLoadValue(-FromBits(kLargestFiniteBits));
    // A minus sign, 309 integer digits and ".0" make 312, the longest text a finite double can
    // give.
    EXPECT_EQ(largest.size(), 312u);
    // 1.7976931348623157e308: 17 digits, then zeros.
    EXPECT_EQ(largest, "-17976931348623157" + std::string(292, '0') + ".0");
    EXPECT_LE(largest.size(), kLoadValueTextCapacity);
}

TEST(FormatLoadValue, NonFiniteValuesArePaddedWords) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatLoadValue(inf), "inf      ");
    EXPECT_EQ(FormatLoadValue(-inf), "-inf     ");
    EXPECT_EQ(FormatLoadValue(std::numeric_limits<double>::quiet_NaN()), "nan      ");
    // A NaN loses its sign here, whereas zero and infinity keep theirs.
    EXPECT_EQ(FormatLoadValue(-std::numeric_limits<double>::quiet_NaN()), "nan      ");
}

}  // namespace
