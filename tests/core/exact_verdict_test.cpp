// The exact rotation's verdict: the cosines of degree angles against values
// worked out with mpmath at 400 bits, the exact values at quarter turns and
// at 30 and 60 degrees, and verdicts at and beside limits whose exact
// local values were worked out with Python's fractions and decimal (60
// digits), never taken from the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "exact_verdict.h"

namespace {

// |x - y| as a double, x and y double-doubles near each other.
double Distance(DoubleDouble x, DoubleDouble y) { return std::fabs((x.hi - y.hi) + (x.lo - y.lo)); }

bool Equal(DoubleDouble x, DoubleDouble y) { return x.hi == y.hi && x.lo == y.lo; }

struct CosineCase {
    double degrees;
    DoubleDouble cosine;  // the exact value rounded to hi, the rest to lo
    DoubleDouble sine;
};

// mpmath: cos and sin of (the double's exact value mod 360) * pi / 180.
const CosineCase kCosines[] = {
    {1.0, {0x1.ffec097f5af8ap-1, -0x1.18945ff801a15p-55}, {0x1.1df0b2b89dd1ep-6, 0x1.5834d68148788p-60}},
    {10.0, {0x1.f838b8c811c17p-1, 0x1.682ec6bde69d5p-55}, {0x1.63a1a7e0b738ap-3, -0x1.744603e3937c7p-57}},
    {22.5, {0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56}, {0x1.87de2a6aea963p-2, -0x1.72cedd3d5a610p-57}},
    {30.0, {0x1.bb67ae8584caap-1, 0x1.cec95d0b5c1e3p-55}, {0.5, 0.0}},
    {37.7, {0x1.951b403bd7867p-1, -0x1.25a5012122c5ep-56}, {0x1.391a127c6f868p-1, -0x1.9b1859235e385p-55}},
    {44.99, {0x1.6a1a131c98b95p-1, -0x1.6493aed8023d9p-57}, {0x1.69f9b8fa4870cp-1, 0x1.7b40c0ee233fap-60}},
    {45.0, {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55}, {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55}},
    {59.0, {0x1.07b3120fddf13p-1, 0x1.f7249b9bb949dp-55}, {0x1.b6dea1e76eadep-1, -0x1.a99ccc062eac6p-55}},
    {89.0, {0x1.1df0b2b89dd1ep-6, 0x1.5834d68148788p-60}, {0x1.ffec097f5af8ap-1, -0x1.18945ff801a15p-55}},
    {123.4, {-0x1.19d89c8f7c61ap-1, -0x1.ee527ee457e86p-55}, {0x1.ab712ddbb4209p-1, -0x1.a5e0d2f122b8fp-55}},
    {-200.5, {-0x1.df937f47ca07cp-1, -0x1.b6ebeaec2216ep-55}, {0x1.669cc3854f11cp-2, -0x1.e4e07265ef5eep-56}},
    {7212.3, {0x1.f43f5149cd4e5p-1, -0x1.32e7ee45b09a7p-56}, {0x1.b4494670d79fap-3, 0x1.c9cde63705345p-57}},
    {1e-300, {1.0, 0.0}, {0x1.7f00f350a8dddp-1003, 0x0.000000002707dp-1022}},
    {99999.9, {0x1.601c5d3771556p-3, 0x1.2b277516aa1a1p-59}, {-0x1.f8603fe5a38bep-1, 0x1.c7e0a5a8dc3e5p-56}},
    {0.1, {0x1.ffffcce4c8e64p-1, 0x1.c07f75310f8a2p-58}, {0x1.c98701025eb20p-10, -0x1.d02da88ecb4acp-64}},
    {300.0, {0.5, 0.0}, {-0x1.bb67ae8584caap-1, -0x1.cec95d0b5c1e3p-55}},
    // Beside 45 degrees, where the cosine comes from the square root of a
    // sine near sqrt(1/2), and beside the quarter turns.
    {45.00000019641011, {0x1.6a09e65321623p-1, 0x1.248f1f83d33c5p-55}, {0x1.6a09e67cc6176p-1, -0x1.d9b3186a98e86p-56}},
    {44.9999999, {0x1.6a09e6728da09p-1, -0x1.fa78df7671627p-57}, {0x1.6a09e65d59d90p-1, 0x1.de339446be9d0p-56}},
    {135.00000001, {-0x1.6a09e66903207p-1, 0x1.56873298f4c4ep-55}, {0x1.6a09e666e4592p-1, 0x1.daadd42991443p-55}},
    {89.9999999, {0x1.dfc09ecf201d2p-30, -0x1.bf01077537b0cp-84}, {1.0, -0x1.c189319cd9b0bp-60}},
    {1e-06, {0x1.fffffffffffffp-1, -0x1.7cccc5f89c4e9p-55}, {0x1.2bd8646c1beedp-26, -0x1.2787718cf1557p-81}},
};

TEST(CosinesOfDegrees, WithinTheBoundOfTheExactValues) {
    for (const CosineCase& c : kCosines) {
        const DegreeCosines got = CosinesOfDegrees(c.degrees);
        EXPECT_LE(Distance(got.cosine, c.cosine), 0x1p-101) << c.degrees;
        EXPECT_LE(Distance(got.sine, c.sine), 0x1p-101) << c.degrees;
    }
}

// Quarter turns at any number of turns, and the halves of 30 and 60
// degrees, exactly.
TEST(CosinesOfDegrees, ExactWhereTheExactValueIsADouble) {
    // The irrational one of a pair is not checked here.
    constexpr double kIrrational = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double degrees;
        double cosine;
        double sine;
    } cases[] = {
        {0, 1, 0},
        {90, 0, 1},
        {180, -1, 0},
        {270, 0, -1},
        {360, 1, 0},
        {-90, 0, -1},
        {7200, 1, 0},
        {7290, 0, 1},
        {99990, 0, -1},
        {-99990, 0, 1},
        {360e15, 1, 0},
        {60, 0.5, kIrrational},
        {120, -0.5, kIrrational},
        {240, -0.5, kIrrational},
        {420, 0.5, kIrrational},
        {-60, 0.5, kIrrational},
        {30, kIrrational, 0.5},
        {150, kIrrational, 0.5},
        {210, kIrrational, -0.5},
        {-30, kIrrational, -0.5},
        {7230, kIrrational, 0.5},
        {-7230, kIrrational, -0.5},
    };
    for (const auto& c : cases) {
        const DegreeCosines got = CosinesOfDegrees(c.degrees);
        if (!std::isnan(c.cosine)) {
            EXPECT_TRUE(Equal(got.cosine, {c.cosine, 0.0})) << c.degrees;
        }
        if (!std::isnan(c.sine)) {
            EXPECT_TRUE(Equal(got.sine, {c.sine, 0.0})) << c.degrees;
        }
    }
}

// The reduction is exact: an angle and the same less whole turns give the
// same bits. big - 360 turns is exact (Sterbenz: big is within a factor 2
// of 360 turns).
TEST(CosinesOfDegrees, WholeTurnsGiveTheSameBits) {
    for (const double degrees : {12.3, -77.7, 0.1, 44.99, 359.9}) {
        for (const double turns : {1.0, 277.0, -3.0, 1e6}) {
            const double big = degrees + 360.0 * turns;
            const DegreeCosines once = CosinesOfDegrees(big - 360.0 * turns);
            const DegreeCosines more = CosinesOfDegrees(big);
            EXPECT_TRUE(Equal(once.cosine, more.cosine) && Equal(once.sine, more.sine)) << big;
        }
    }
}

struct VerdictCase {
    const char* name;
    LoadSet global;
    double degrees;
    std::size_t k;
    double limit;
    bool exceeds;
    double ratio;  // the exact ratio rounded, or 1 + 2^-52 where that is 1 and the load exceeds
};

constexpr double kAboveOne = 1.0000000000000002;

const VerdictCase kVerdicts[] = {
    // At the limit beside a partner 100 times larger, at a quarter turn:
    // local Fy = -Fx sin 90 - Fz cos 90 = 300.
    {"90 degrees, Fy at the limit", {-300, 0, 30000, 0, 0, 0}, 90, 1, 300, false, 1.0},
    {"0 degrees, +30000 beside", {1000, 0, 30000, 0, 0, 0}, 0, 0, 1000, false, 1.0},
    {"0 degrees, -30000 beside", {1000, 0, -30000, 0, 0, 0}, 0, 0, 1000, false, 1.0},
    {"20 turns", {1000, 0, 2000, 0, 0, 0}, 7200, 0, 1000, false, 1.0},
    {"270 degrees, moment", {0, 0, 0, 5e8, 0, -750}, 270, 3, 750, false, 1.0},
    // 2e-12 above, beside 2e7: 1000.000000002 / 1000 rounded.
    {"an excess of 2e-12", {1000.000000002, 0, 2e7, 0, 0, 0}, 0, 0, 1000, true, 1.000000000002},
    // The tolerance, 2^-96 of the largest load: at 0 degrees local Fx is
    // the next double after 1000, 2^-43 above it, exactly; beside 2^52 that
    // is twice the tolerance and EXCEEDS, beside 2^54 half of it and OK.
    {"2^-43 above, beside 2^52", {1000.0000000000001, 0, 0x1p52, 0, 0, 0}, 0, 0, 1000, true, kAboveOne},
    {"2^-43 above, beside 2^54", {1000.0000000000001, 0, 0x1p54, 0, 0, 0}, 0, 0, 1000, false, 1.0},
    // Beside 2^53 the excess is the tolerance itself, computed exactly: OK.
    {"2^-43 above, beside 2^53", {1000.0000000000001, 0, 0x1p53, 0, 0, 0}, 0, 0, 1000, false, 1.0},
    // A local load below minus its limit: -1500 cos 0 against 1000.
    {"-1500 against 1000", {-1500, 0, 7, 0, 0, 0}, 0, 0, 1000, true, 1.5},
    // Local Fz is global Fy: the next double after the limit exceeds.
    {"the next double after 2000", {0, 2000.0000000000002, 0, 0, 0, 0}, 13.7, 2, 2000, true, kAboveOne},
    {"local Mz at the limit", {0, 0, 0, 1e9, -40, 1e9}, 13.7, 5, 40, false, 1.0},
    // cos 60 = 1/2 and sin 30 = 1/2 exactly: 600 / 2, and -(-600) / 2.
    {"60 degrees", {600, 0, 0, 0, 0, 0}, 60, 0, 300, false, 1.0},
    {"30 degrees, the sine", {0, 0, -600, 0, 0, 0}, 390, 0, 300, false, 1.0},
    // 2000 cos 30 = 1000 sqrt 3 = 1732.0508075688772935...: the doubles
    // beside it, 1732.0508075688772 below (the ratio rounds to 1 and
    // exceeds), 1732.0508075688774 above (0.9999999999999999).
    {"1000 sqrt 3 against the double below", {2000, 0, 0, 0, 0, 0}, 30, 0, 1732.0508075688772, true, kAboveOne},
    {"1000 sqrt 3 against the double above",
     {2000, 0, 0, 0, 0, 0},
     30,
     0,
     1732.0508075688774,
     false,
     0.9999999999999999},
    // Equal loads at 45 degrees: local Fx = 1e300 (cos 45 - sin 45) = 0.
    {"45 degrees, equal loads", {1e300, 0, 1e300, 0, 0, 0}, 45, 0, 1e-300, false, 0.0},
    // Below the normal range: 4e-323 cos 60 = 2e-323 against 1e-323.
    {"subnormal loads", {4e-323, 0, 0, 0, 0, 0}, 60, 0, 1e-323, true, 2.0},
};

TEST(ComponentVerdict, AgainstExactValues) {
    for (const VerdictCase& c : kVerdicts) {
        const Verdict v = ComponentVerdict(c.global, CosinesOfDegrees(c.degrees), c.k, c.limit);
        EXPECT_EQ(v.exceeds, c.exceeds) << c.name;
        EXPECT_EQ(v.ratio, c.ratio) << c.name;
    }
}

// Local Fx and Fy come from global Fx and Fz, local Fz from global Fy, and
// so for the moments: one load that is not finite at a time.
TEST(SourcesAreFinite, TheGlobalLoadsOfEachComponent) {
    const std::vector<std::size_t> sources[] = {{0, 2}, {0, 2}, {1}, {3, 5}, {3, 5}, {4}};
    for (std::size_t k = 0; k < 6; ++k) {
        for (std::size_t j = 0; j < 6; ++j) {
            for (const double bad :
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
                LoadSet global{1, 2, 3, 4, 5, 6};
                global[j] = bad;
                const bool source = std::find(sources[k].begin(), sources[k].end(), j) != sources[k].end();
                EXPECT_EQ(SourcesAreFinite(global, k), !source) << k << " " << j << " " << bad;
            }
        }
    }
}

TEST(ValueVerdict, ExactValues) {
    EXPECT_FALSE(ValueVerdict(-2000, 2000).exceeds);
    EXPECT_EQ(ValueVerdict(-2000, 2000).ratio, 1.0);
    EXPECT_TRUE(ValueVerdict(std::nextafter(2000.0, 3000.0), 2000).exceeds);
    EXPECT_EQ(ValueVerdict(1500, 1000).ratio, 1.5);
    EXPECT_FALSE(ValueVerdict(std::numeric_limits<double>::max(), std::numeric_limits<double>::max()).exceeds);
    EXPECT_TRUE(ValueVerdict(-3000, 2000).exceeds);
    EXPECT_EQ(ValueVerdict(-3000, 2000).ratio, 1.5);
    // A value that is a power of two, and a ratio beyond 2^1000: one
    // division of the doubles rounds the exact quotient as the ratio must.
    EXPECT_EQ(ValueVerdict(2048, 1000).ratio, 2048.0 / 1000.0);
    EXPECT_EQ(ValueVerdict(1e300, 1e-8).ratio, 1e300 / 1e-8);
}

// 3-4-5 triangles, and (1, 1, 1) against the doubles beside sqrt 3 =
// 1.7320508075688772935... The ratio is ResultantRatio's, within one unit
// in the last place of the exact one rounded: the doubles 3e200, 4e200 and
// 5e200 give 0.99999999999999993201..., which rounds to 1 - 2^-53 and
// lies within one unit of 1.
TEST(ResultantVerdict, AgainstExactValues) {
    const struct {
        double x, y, z, limit;
        bool exceeds;
        double ratio;
    } cases[] = {
        {300, -400, 0, 500, false, 1.0},
        {300, 400, 0, 499.99999999999994, true, kAboveOne},  // 500 / 499.99999999999994 rounds to it
        {0, 3e200, -4e200, 5e200, false, 0.9999999999999999},
        {1, 1, 1, 1.7320508075688772, true, kAboveOne},
        {1, 1, 1, 1.7320508075688774, false, 0.9999999999999999},
        {1e-200, 0, 0, 1e-210, true, 1e10},
        {300, 400, 0, 1000, false, 0.5},
        // The square's excess is 2^-96 of the largest squared, the
        // tolerance itself, computed exactly: OK.
        {1, 0x1p-48, 0, 1, false, 1.0},
    };
    for (const auto& c : cases) {
        const Verdict v = ResultantVerdict(c.x, c.y, c.z, c.limit);
        EXPECT_EQ(v.exceeds, c.exceeds) << c.x << " " << c.y << " " << c.z << " " << c.limit;
        EXPECT_LE(std::fabs(v.ratio - c.ratio), std::nextafter(c.ratio, 1e300) - c.ratio)
            << c.x << " " << c.y << " " << c.z << " " << c.limit;
        EXPECT_EQ(v.ratio > 1.0, v.exceeds) << c.x << " " << c.y << " " << c.z << " " << c.limit;
    }
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [x, y, z] : {std::array<double, 3>{kInfinity, 0, 0}, {0, -kInfinity, 0}, {0, 0, kInfinity}}) {
        const Verdict infinite = ResultantVerdict(x, y, z, 1);
        EXPECT_TRUE(infinite.exceeds) << x << " " << y << " " << z;
        EXPECT_TRUE(std::isinf(infinite.ratio)) << x << " " << y << " " << z;
    }
    for (const auto& [x, y, z] : {std::array<double, 3>{kNaN, 0, 0}, {0, kNaN, 0}, {0, 0, kNaN}}) {
        const Verdict notANumber = ResultantVerdict(x, y, z, 1);
        EXPECT_TRUE(notANumber.exceeds) << x << " " << y << " " << z;
        EXPECT_TRUE(std::isnan(notANumber.ratio)) << x << " " << y << " " << z;
    }
}

}  // namespace
