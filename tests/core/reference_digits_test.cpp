// A million doubles of every magnitude, held against an exact reference that
// shares no code with the core.
#include <gtest/gtest.h>

#include <string>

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
