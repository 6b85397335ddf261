// Broken preconditions stop a checking build (the sanitize presets) at the
// call, instead of giving a text with another count of decimals or reading
// past the table of powers.
#include <gtest/gtest.h>

#include "digit_writer.h"
#include "fixed_decimal_text.h"

namespace {

#if defined(PARVOLENT_CHECK_PRECONDITIONS)
TEST(PreconditionDeathTest, DecimalsOutsideOneToThree) {
    char text[kFixedDecimalTextCapacity];
    EXPECT_DEATH(WriteFixedDecimalText(1.5, 4, text), "precondition broken: decimals >= 1 && decimals <= 3");
    EXPECT_DEATH(WriteFixedDecimalText(1.5, 0, text), "precondition broken");
}

TEST(PreconditionDeathTest, PowerOfTenBeyondTheTable) {
    EXPECT_DEATH(static_cast<void>(Pow10(20)), "precondition broken: exponent >= 0 && exponent <= 19");
    EXPECT_DEATH(static_cast<void>(Pow10(-1)), "precondition broken");
}
#endif

}  // namespace
