// The platform cosine at the radian values that whole quarter turns give.
// On mingw-w64 this fails if the x87 cos of libmingwex is linked in instead
// of the runtime DLL's.
#include <gtest/gtest.h>

#include "bits.h"
#include "runtime_cosine.h"

namespace {

struct QuarterTurn {
    double radians;
    double cosine;
};

// Correctly rounded cosines; any cosine within one ulp keeps every text,
// and the sign of the near-zero ones, which decides whether a text shows
// 0.0 or -0.0.
const QuarterTurn kQuarterTurns[] = {
    {0.0, 1.0},
    {1.5707963267948966, 6.123233995736766e-17},
    {3.141592653589793, -1.0},
    {4.71238898038469, -1.8369701987210297e-16},
    {6.283185307179586, 1.0},
    {-1.5707963267948966, 6.123233995736766e-17},
    {7.853981633974483, 3.061616997868383e-16},
};

std::int64_t UlpDistance(double a, double b) {
    // Maps the bits onto a line on which neighbouring doubles differ by one.
    const auto ordered = [](double x) {
        const std::uint64_t bits = ToBits(x);
        return (bits & kSignBit) ? -static_cast<std::int64_t>(bits & ~kSignBit) : static_cast<std::int64_t>(bits);
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

TEST(RuntimeCosine, QuarterTurnsWithinOneUlp) {
    for (const QuarterTurn& turn : kQuarterTurns) {
        const double got = RuntimeCosine(turn.radians);
        EXPECT_LE(UlpDistance(got, turn.cosine), 1)
            << "cos(" << turn.radians << ") = " << got << ", want " << turn.cosine;
    }
}

}  // namespace
