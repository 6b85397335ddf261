// The rotation of global loads into the local system, checked through the
// texts users read and, where the last bits matter, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "bits.h"
#include "load_value_text.h"
#include "loads.h"

namespace {

using Texts = std::array<std::string, 6>;

std::string Trimmed(double value) {
    std::string text = FormatLoadValue(value);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Local Fx, Fy, Fz, Mx, My, Mz as the result fields show them.
Texts LocalTexts(const GlobalLoads& global, double angle) {
    const LocalLoads local = TransformLoads(global, angle);
    return {Trimmed(local.Fx), Trimmed(local.Fy), Trimmed(local.Fz),
            Trimmed(local.Mx), Trimmed(local.My), Trimmed(local.Mz)};
}

constexpr GlobalLoads kWorkedExample{100, 200, 300, 10, 20, 30};

struct WorkedAngle {
    double angle;
    Texts texts;
};

const WorkedAngle kWorkedAngles[] = {
    {0, {"100.0", "-300.0", "200.0", "10.0", "-30.0", "20.0"}},
    {30, {"-63.4", "-309.8", "200.0", "-6.3", "-31.0", "20.0"}},
    {45, {"-141.4", "-282.8", "200.0", "-14.1", "-28.3", "20.0"}},
    {90, {"-300.0", "-100.0", "200.0", "-30.0", "-10.0", "20.0"}},
    {180, {"-100.0", "300.0", "200.0", "-10.0", "30.0", "20.0"}},
    {270, {"300.0", "100.0", "200.0", "30.0", "10.0", "20.0"}},
    {-45, {"282.8", "-141.4", "200.0", "28.3", "-14.1", "20.0"}},
    // No reduction beyond one correction of a turn: p = 1e6, q = 630 - 1e6.
    {1e6, {"312.8", "46.4", "200.0", "31.3", "4.6", "20.0"}},
};

TEST(TransformLoads, WorkedExampleAtEachAngle) {
    for (const WorkedAngle& row : kWorkedAngles) {
        EXPECT_EQ(LocalTexts(kWorkedExample, row.angle), row.texts) << "angle " << row.angle;
    }
}

TEST(TransformLoads, ZeroAngleKeepsTheLastBitsOfTheCosines) {
    // cq = cos(270 degrees) is -1.8369701987210297e-16, not zero.
    EXPECT_EQ(TransformLoads(kWorkedExample, 0).Fx, 99.99999999999994);
    const LocalLoads onlyFz = TransformLoads({0, 0, 1, 0, 0, 0}, 0);
    EXPECT_EQ(onlyFz.Fx, -1.8369701987210297e-16);
    EXPECT_EQ(onlyFz.Fy, -1.0);
}

struct SignOfZeroCase {
    GlobalLoads global;
    double angle;
    bool fx;  // which component: local Fx if true, local Fy otherwise
    const char* text;
};

// Results that are zero in exact arithmetic show the sign of their last bits.
const SignOfZeroCase kSignsOfZero[] = {
    {{0, 0, 1, 0, 0, 0}, 0, true, "-0.0"},
    {{0, 0, 1, 0, 0, 0}, 360, true, "-0.0"},
    {{0, 0, 1, 0, 0, 0}, 720, true, "0.0"},  // q = 270 - 720 + 360 = -90
    {{-1, 0, 0, 0, 0, 0}, 0, false, "-0.0"},
    {{1, 0, 0, 0, 0, 0}, 180, false, "-0.0"},
    {{1, 0, 0, 0, 0, 0}, 270, true, "-0.0"},
    {{0, 0, 1, 0, 0, 0}, -720, true, "-0.0"},  // q = 990: cos(5.5 pi), pi rounded
};

TEST(TransformLoads, SignOfResultsThatAreZeroInExactArithmetic) {
    for (const SignOfZeroCase& c : kSignsOfZero) {
        const LocalLoads local = TransformLoads(c.global, c.angle);
        EXPECT_EQ(Trimmed(c.fx ? local.Fx : local.Fy), c.text) << "angle " << c.angle;
    }
    EXPECT_EQ(TransformLoads({0, 0, 1, 0, 0, 0}, 720).Fx, 6.123233995736766e-17);
}

struct MatrixCase {
    double angle;
    RotationMatrix matrix;
};

// The entries at angles where the last bits depend on how degrees become
// radians: (A / 180) * pi, each operation rounded, not A * (pi / 180).
// Python's math.cos of each argument, converted in that order.
const MatrixCase kMatrices[] = {
    {-720, {1.0, -2.4499125789312946e-15, -4.286263797015736e-16, -1.0}},
    {123.4, {-0.5504807400849956, -0.8348478632634064, -0.8348478632634063, 0.5504807400849956}},
    {1e6, {0.17364817766507232, 0.9848077530125785, 0.9848077530124638, -0.1736481776658879}},
    {30, {0.8660254037844387, -0.5000000000000004, -0.4999999999999998, -0.8660254037844387}},
};

TEST(RotationMatrixFor, EntriesAreTheCosinesOfEachArgument) {
    for (const MatrixCase& c : kMatrices) {
        const RotationMatrix m = RotationMatrixFor(c.angle);
        EXPECT_EQ(ToBits(m.c1), ToBits(c.matrix.c1)) << "angle " << c.angle;
        EXPECT_EQ(ToBits(m.c2), ToBits(c.matrix.c2)) << "angle " << c.angle;
        EXPECT_EQ(ToBits(m.c3), ToBits(c.matrix.c3)) << "angle " << c.angle;
        EXPECT_EQ(ToBits(m.c4), ToBits(c.matrix.c4)) << "angle " << c.angle;
    }
}

bool SameBits(const LocalLoads& a, const LocalLoads& b) {
    return ToBits(a.Fx) == ToBits(b.Fx) && ToBits(a.Fy) == ToBits(b.Fy) && ToBits(a.Fz) == ToBits(b.Fz) &&
           ToBits(a.Mx) == ToBits(b.Mx) && ToBits(a.My) == ToBits(b.My) && ToBits(a.Mz) == ToBits(b.Mz);
}

struct AnglePair {
    double first;
    double second;
    bool identical;
};

// One correction of a turn at most makes some angles coincide bit for bit.
const AnglePair kAnglePairs[] = {
    {-45, 315, true},
    {-90, 270, true},
    {360, 0, true},
    {-180, 180, false},  // q is 450 for the one and 90 for the other
};

TEST(TransformLoads, AnglesThatCoincideBitForBit) {
    const GlobalLoads loads{1.25, -3.5, 7.75, 0.1, 0.2, 0.3};
    for (const AnglePair& pair : kAnglePairs) {
        EXPECT_EQ(SameBits(TransformLoads(loads, pair.first), TransformLoads(loads, pair.second)), pair.identical)
            << pair.first << " and " << pair.second;
    }
}

TEST(TransformLoads, QuarterTurnAt270UsesCosinesOfZero) {
    const GlobalLoads loads{3, 0, 5, 7, 0, 11};
    const LocalLoads local = TransformLoads(loads, 270);
    const double cos270 = -1.8369701987210297e-16;
    EXPECT_EQ(local.Fx, 5 * 1.0 + 3 * cos270);
    EXPECT_EQ(local.Fy, 3 * 1.0 + 5 * cos270);
    EXPECT_EQ(local.Mx, 11 * 1.0 + 7 * cos270);
    EXPECT_EQ(local.My, 7 * 1.0 + 11 * cos270);
}

TEST(TransformLoads, AllZeroInputsGivePositiveZeros) {
    const LocalLoads local = TransformLoads({}, 0);
    for (double value : {local.Fx, local.Fy, local.Fz, local.Mx, local.My, local.Mz}) {
        EXPECT_EQ(ToBits(value), 0u);
    }
}

TEST(TransformLoads, VerticalComponentsAreCopiedBitForBit) {
    const LocalLoads local = TransformLoads({0, -0.0, 0, 0, -0.0, 0}, 30);
    EXPECT_EQ(ToBits(local.Fz), kSignBit);
    EXPECT_EQ(ToBits(local.Mz), kSignBit);
    EXPECT_EQ(Trimmed(local.Fz), "-0.0");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const LocalLoads copied = TransformLoads({0, nan, 0, 0, 1e308, 0}, nan);
    EXPECT_EQ(ToBits(copied.Fz), ToBits(nan));
    EXPECT_EQ(copied.Mz, 1e308);
}

TEST(TransformLoads, OverflowAndCancellationNearTheLargestDouble) {
    const LocalLoads local = TransformLoads({1.5e308, 0, -1.5e308, 0, 0, 0}, -45);
    EXPECT_EQ(ToBits(local.Fx), 0u);  // cp and cq are the same cosine of 315 degrees
    EXPECT_EQ(local.Fy, std::numeric_limits<double>::infinity());
}

TEST(TransformLoads, NonFiniteAnglesAndLoadsFlowThrough) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double angle : {inf, -inf, nan}) {
        const LocalLoads local = TransformLoads(kWorkedExample, angle);
        EXPECT_TRUE(std::isnan(local.Fx) && std::isnan(local.Fy) && std::isnan(local.Mx) && std::isnan(local.My))
            << angle;
        EXPECT_EQ(local.Fz, 200);
        EXPECT_EQ(local.Mz, 20);
    }
    const LocalLoads infinite = TransformLoads({inf, 0, inf, 0, 0, 0}, 30);
    EXPECT_TRUE(std::isnan(infinite.Fx));  // +inf * cos 30 + inf * (-sin 30)
    EXPECT_EQ(infinite.Fy, -inf);
    EXPECT_EQ(Trimmed(infinite.Fx), "nan");
    EXPECT_EQ(Trimmed(infinite.Fy), "-inf");
}

// Units in the last place between two doubles of the same sign.
std::uint64_t UlpsApart(double a, double b) {
    const std::uint64_t x = ToBits(a), y = ToBits(b);
    return x > y ? x - y : y - x;
}

TEST(InverseTransformLoads, UndoesTheRotationOfThatMatrix) {
    // The same matrix gives the global loads back to within 3 units in the
    // last place of the larger component of each pair.
    std::mt19937_64 engine(13);
    std::uniform_real_distribution<double> load(-1e4, 1e4), angle(-720, 720);
    for (int i = 0; i < 20000; ++i) {
        const GlobalLoads global{load(engine), load(engine), load(engine), load(engine), load(engine), load(engine)};
        const RotationMatrix m = RotationMatrixFor(angle(engine));
        const GlobalLoads back = InverseTransformLoads(TransformLoads(global, m), m);
        ASSERT_EQ(ToBits(back.Fy), ToBits(global.Fy));
        ASSERT_EQ(ToBits(back.My), ToBits(global.My));
        const auto ulp = [](double larger) { return std::nextafter(std::fabs(larger), HUGE_VAL) - std::fabs(larger); };
        const double forceUlp = ulp(std::max(std::fabs(global.Fx), std::fabs(global.Fz)));
        const double momentUlp = ulp(std::max(std::fabs(global.Mx), std::fabs(global.Mz)));
        ASSERT_LE(std::fabs(back.Fx - global.Fx), 3 * forceUlp) << i;
        ASSERT_LE(std::fabs(back.Fz - global.Fz), 3 * forceUlp) << i;
        ASSERT_LE(std::fabs(back.Mx - global.Mx), 3 * momentUlp) << i;
        ASSERT_LE(std::fabs(back.Mz - global.Mz), 3 * momentUlp) << i;
    }
}

TEST(InverseTransformLoads, QuarterTurnsComeBackExactly) {
    const GlobalLoads global{100, 200, 300, 10, 20, 30};
    for (const double angle : {0.0, 90.0, 180.0, 270.0}) {
        const RotationMatrix m = RotationMatrixFor(angle);
        const GlobalLoads back = InverseTransformLoads(TransformLoads(global, m), m);
        EXPECT_EQ(UlpsApart(back.Fx, global.Fx), 0u) << angle;
        EXPECT_EQ(UlpsApart(back.Fz, global.Fz), 0u) << angle;
        EXPECT_EQ(UlpsApart(back.Mx, global.Mx), 0u) << angle;
        EXPECT_EQ(UlpsApart(back.Mz, global.Mz), 0u) << angle;
    }
}

}  // namespace
