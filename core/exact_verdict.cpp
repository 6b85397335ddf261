#include "exact_verdict.h"

#include <cmath>

#include "precondition.h"
#include "resultant.h"

namespace {

// Error bounds below are in units of u^2 = 2^-106, u = 2^-53 being half a
// unit in the last place of 1; the double-double sums and products are the
// algorithms that Joldes, Muller and Popescu (2017) proved with the bounds
// quoted, for operands far above the subnormal range. Every operand here is
// at most 2 in magnitude.

constexpr DoubleDouble kOne = {1.0, 0.0};
constexpr DoubleDouble kZero = {0.0, 0.0};

// pi / 180 as hi + lo, within 8e-34 (2^-110) of it in relative terms.
constexpr DoubleDouble kRadiansPerDegree = {0x1.1df46a2529d39p-6, 0x1.5c1d8becdd291p-62};

// The tolerance of the rule in exact_verdict.h: 2^-96 of the largest
// magnitude. A value's error of at most 2^-98 of it leaves a margin of
// 3 * 2^-98 of it below the tolerance.
constexpr double kTolerance = 0x1p-96;

DoubleDouble Negated(DoubleDouble x) { return {-x.hi, -x.lo}; }

// x + y within 3 u^2 of |x + y|.
DoubleDouble Add(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble s = TwoSum(x.hi, y.hi);
    const DoubleDouble t = TwoSum(x.lo, y.lo);
    const DoubleDouble v = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(v.hi, t.lo + v.lo);
}

// x * y within 5 u^2 of |x y|.
DoubleDouble Multiply(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble c = TwoProduct(x.hi, y.hi);
    const double cross = x.hi * y.lo + x.lo * y.hi;
    return FastTwoSum(c.hi, c.lo + cross);
}

// x * y within 2 u^2 of |x y|.
DoubleDouble Multiply(DoubleDouble x, double y) {
    const DoubleDouble c = TwoProduct(x.hi, y);
    return FastTwoSum(c.hi, c.lo + x.lo * y);
}

// x / y within 3.5 u^2 of |x / y|; hi - the rounded product is exact.
DoubleDouble Divide(DoubleDouble x, double y) {
    const double quotient = x.hi / y;
    const DoubleDouble back = TwoProduct(quotient, y);
    const double remainder = ((x.hi - back.hi) - back.lo) + x.lo;
    return FastTwoSum(quotient, remainder / y);
}

// 1 - x within 2 u^2 of |1 - x|, for |x| below 1.
DoubleDouble OneMinus(DoubleDouble x) {
    const DoubleDouble s = TwoSum(1.0, -x.hi);
    return FastTwoSum(s.hi, s.lo - x.lo);
}

// The largest n of the series below, and 1 / (n (n + 1)) for n from 1 to
// it, each within 3.5 u^2: multiplied by, they spare each step a division.
constexpr int kLargestSeriesN = 26;
struct SeriesReciprocals {
    SeriesReciprocals() {
        for (int n = 1; n <= kLargestSeriesN; ++n) of[n] = Divide(kOne, static_cast<double>(n * (n + 1)));
    }
    DoubleDouble of[kLargestSeriesN + 1];
};

// sin t / t = 1 - t^2/(2*3) (1 - t^2/(4*5) (1 - ... t^2/(26*27))), for t
// from 0 to pi/4, from the innermost factor out.
//
// A factor t^2 / (n (n + 1)) is at most 0.62 / 6, so an error in the inner
// sum shrinks by that factor on its way out; each step adds at most
// 0.11 * 13.5 u^2 (the two products and the reciprocal) + 2 u^2 (the
// difference), 4 u^2 in all, and the sum of those over the steps,
// shrinking outward, stays below 2^-103. The first omitted term, t^28 /
// 29! for t = pi/4, is below 2^-110.
DoubleDouble SineOverT(DoubleDouble t2) {
    static const SeriesReciprocals reciprocals;
    DoubleDouble sum = kOne;
    for (int n = 26; n >= 2; n -= 2) sum = OneMinus(Multiply(Multiply(sum, t2), reciprocals.of[n]));
    return sum;
}

// sqrt(x) within 3 u^2 of it, for x from 1/2 to 1: the rounded root r of
// hi, then one Newton step on the whole of x, sqrt(x) = r + (x - r^2) / (2r)
// up to a term below 2^-104 r. hi - r^2 is exact (Sterbenz).
DoubleDouble SquareRoot(DoubleDouble x) {
    const double root = std::sqrt(x.hi);
    const DoubleDouble square = TwoProduct(root, root);
    const double residual = ((x.hi - square.hi) - square.lo) + x.lo;
    return FastTwoSum(root, residual / (2.0 * root));
}

// cos z and sin z for z from 0 to 45 degrees, within 2^-101 of their exact
// values. The sine by its series, within 2^-102 (the series' 2^-103, and
// the radian value's relative error, below 3 u^2, times t at most pi/4);
// the cosine as sqrt(1 - sin^2), at least 1/2 under the root: the square's
// error of at most 2^-101, the difference's and the root's few u^2, halved
// and divided by the cosine, at least 0.7, by the root. 30 degrees has the
// exact sine 1/2, 45 degrees one value for both, so that equal loads at
// 45 degrees give a local load of exactly 0.
DegreeCosines CosinesUpTo45(double z) {
    if (z == 0.0) return {kOne, kZero};
    const DoubleDouble t = Multiply(kRadiansPerDegree, z);
    const DoubleDouble sine = z == 30.0 ? DoubleDouble{0.5, 0.0} : Multiply(t, SineOverT(Multiply(t, t)));
    const DoubleDouble cosine = SquareRoot(OneMinus(Multiply(sine, sine)));
    if (z == 45.0) return {sine, sine};
    return {cosine, sine};
}

// |value| / limit for a value of at most 4 in magnitude scaled by 2^-exponent
// and the limit unscaled: the limit's scaled value may have fallen below
// the normal range. The quotient of the fractions, rounded once, then
// scaled: within one unit in the last place but for a result below the
// normal range or beyond the doubles (infinity).
double Ratio(double value, int exponent, double limit) {
    if (value == 0) return 0.0;
    const int limitExponent = BinaryExponent(limit);
    double ratio = std::fabs(value) / TimesPowerOfTwo(limit, -limitExponent);
    int k = exponent - limitExponent;  // at least 0: the limit is at most the largest
    for (; k > 1000; k -= 1000) ratio *= PowerOfTwo(1000);
    return ratio * PowerOfTwo(k);
}

// |value| against `limit`, value scaled by the power of two 2^-exponent that
// brings the largest magnitude that the value comes from, limit included,
// into [1, 2), where it is `largest`. The value is within 2^-98 of
// `largest` of its exact one.
Verdict Decide(DoubleDouble value, int exponent, double limit, double largest) {
    if (value.hi < 0) value = Negated(value);
    // Step 1: the excess over the limit beyond the tolerance. The
    // difference's own roundings are below 2^-104, and the scaled limit's
    // loss below the normal range below 2^-1074: far inside the margin of
    // 3 * 2^-98 between the value's error and the tolerance.
    const DoubleDouble difference = TwoSum(value.hi, -TimesPowerOfTwo(limit, -exponent));
    const double excess = (difference.hi - kTolerance * largest) + (difference.lo + value.lo);
    Verdict verdict{Ratio(value.hi, exponent, limit), excess > 0};
    // Step 2: the ratio agrees with the verdict (exact_verdict.h).
    if (verdict.exceeds && !(verdict.ratio > 1.0)) verdict.ratio = std::nextafter(1.0, 2.0);
    if (!verdict.exceeds && verdict.ratio > 1.0) verdict.ratio = 1.0;
    return verdict;
}

double Largest(double a, double b, double c) { return std::fmax(std::fabs(a), std::fmax(std::fabs(b), c)); }

}  // namespace

DegreeCosines CosinesOfDegrees(double degrees) {
    PARVOLENT_EXPECTS(std::isfinite(degrees));
    // Step 1: the angle within one turn, exactly: fmod's result is exact
    // (IEEE 754 remainder arithmetic needs no rounding), from -360 to 360
    // with the sign of `degrees`. sin(-x) = -sin x, so only |x| goes on.
    const double turn = std::fmod(degrees, 360.0);
    const bool negative = turn < 0;
    const double x = std::fabs(turn);

    // Step 2: the quarter turns, and the rest y from 0 to below 90. x - 90,
    // x - 180 and x - 270 are exact where they are taken (Sterbenz: x is
    // within a factor 2 of what is subtracted).
    const int quarters = x >= 270.0 ? 3 : x >= 180.0 ? 2 : x >= 90.0 ? 1 : 0;
    const double y = x - 90.0 * quarters;

    // Step 3: above 45 degrees the complement, exact as well: cos y is
    // sin(90 - y) and sin y is cos(90 - y).
    const bool complement = y > 45.0;
    const DegreeCosines z = CosinesUpTo45(complement ? 90.0 - y : y);
    const DoubleDouble cosY = complement ? z.sine : z.cosine;
    const DoubleDouble sinY = complement ? z.cosine : z.sine;

    // Step 4: back through the quarter turns, and the sign.
    DegreeCosines result{cosY, sinY};
    if (quarters == 1) result = {Negated(sinY), cosY};
    if (quarters == 2) result = {Negated(cosY), Negated(sinY)};
    if (quarters == 3) result = {sinY, Negated(cosY)};
    if (negative) result.sine = Negated(result.sine);
    return result;
}

Verdict ValueVerdict(double value, double limit) {
    PARVOLENT_EXPECTS(std::isfinite(value) && limit > 0 && std::isfinite(limit));
    const double largest = std::fmax(std::fabs(value), limit);
    const int exponent = BinaryExponent(largest);
    return Decide({TimesPowerOfTwo(value, -exponent), 0.0}, exponent, limit, TimesPowerOfTwo(largest, -exponent));
}

bool SourcesAreFinite(const LoadSet& global, std::size_t k) {
    const std::size_t first = FirstComponentOf(k);
    if (k == first + 2) return std::isfinite(global[first + 1]);
    return std::isfinite(global[first]) && std::isfinite(global[first + 2]);
}

Verdict ComponentVerdict(const LoadSet& global, const DegreeCosines& angle, std::size_t k, double limit) {
    PARVOLENT_EXPECTS(k < LoadSet::size() && SourcesAreFinite(global, k));
    PARVOLENT_EXPECTS(limit > 0 && std::isfinite(limit));
    const std::size_t first = FirstComponentOf(k);
    // Local Fz and Mz are global Fy and My, exactly.
    if (k == first + 2) return ValueVerdict(global[first + 1], limit);
    const double a = global[first];      // Fx or Mx
    const double b = global[first + 2];  // Fz or Mz

    // Step 1: local x = a cos - b sin, local y = -a sin - b cos: the two
    // factors of this component.
    const bool localX = k == first;
    const DoubleDouble u = localX ? angle.cosine : Negated(angle.sine);
    const DoubleDouble v = localX ? Negated(angle.sine) : Negated(angle.cosine);

    // Step 2: a, b and the limit scaled by the power of two that brings the
    // largest of them into [1, 2): exact but for a number that falls below
    // the normal range, which loses less than 2^-1074.
    const double largest = Largest(a, b, limit);
    const int exponent = BinaryExponent(largest);
    const double as = TimesPowerOfTwo(a, -exponent);
    const double bs = TimesPowerOfTwo(b, -exponent);

    // Step 3: a u + b v. The factors' errors, at most 2^-100 each, give
    // 2^-100 (|a| + |b|) <= 2^-99 of the largest; the two products and the
    // sum add 2 u^2 |a| + 2 u^2 |b| + 3 u^2 (|a| + |b|), below 2^-102 of it,
    // and a partial product below the normal range a few 2^-1074: below
    // 2^-98 of the largest in all.
    const DoubleDouble value = Add(Multiply(u, as), Multiply(v, bs));
    return Decide(value, exponent, limit, TimesPowerOfTwo(largest, -exponent));
}

Verdict ResultantVerdict(double x, double y, double z, double limit) {
    PARVOLENT_EXPECTS(limit > 0 && std::isfinite(limit));
    const double ratio = ResultantRatio(x, y, z, limit);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return {ratio, true};

    // Step 1: the components and the limit scaled as in ComponentVerdict;
    // the largest then lies in [1, 2), so every square is below 4.
    const double largest = std::fmax(Largest(x, y, z), limit);
    const int exponent = BinaryExponent(largest);
    const auto scaled = [exponent](double v) { return TimesPowerOfTwo(v, -exponent); };

    // Step 2: x^2 + y^2 + z^2 - limit^2. The squares are exact; the sums of
    // the three, all positive, within 6 u^2 of the sum below 12, and the
    // difference 3 u^2 of the two, below 16: 2^-100 in all. The squares
    // are compared with a tolerance of 2^-96 (1.3e-29) times the largest
    // squared, which for a resultant near its limit is about 2^-97 of the
    // largest on the resultant itself.
    const DoubleDouble sum =
        Add(Add(TwoProduct(scaled(x), scaled(x)), TwoProduct(scaled(y), scaled(y))), TwoProduct(scaled(z), scaled(z)));
    const double l = scaled(limit);
    const double m = scaled(largest);
    const DoubleDouble difference = Add(sum, Negated(TwoProduct(l, l)));
    const bool exceeds = (difference.hi - kTolerance * m * m) + difference.lo > 0;

    // Step 3: the ratio, within one unit in the last place (resultant.h),
    // agreeing with the verdict.
    if (exceeds && !(ratio > 1.0)) return {std::nextafter(1.0, 2.0), true};
    if (!exceeds && ratio > 1.0) return {1.0, false};
    return {ratio, exceeds};
}
