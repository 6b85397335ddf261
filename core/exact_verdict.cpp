#include "exact_verdict.h"

#include <cmath>

#include "precondition.h"
#include "resultant.h"

namespace {

// Error bounds below are in units of u^2 = 2^-106, u = 2^-53 being half a
// unit in the last place of 1, and generous: each is rounded up to cover
// its terms of order u^3. A double-double's lo is at most u |hi|, as
// FastTwoSum leaves it. Each rounding of + - * / errs by at most u of its
// result, and TwoSum, TwoProduct and a FastTwoSum whose first operand is
// the larger are exact (double_double.h); the bounds hold for operands far
// above the subnormal range, and a result below it adds a few 2^-1074.
// Every operand here is at most 4 in magnitude. The only library routines
// are std::sqrt, which IEEE 754 rounds correctly, and std::fmod, whose
// result is exact: every platform gives the same bits, and the verdicts
// never take the runtime's cosine.

constexpr DoubleDouble kOne = {1.0, 0.0};
constexpr DoubleDouble kZero = {0.0, 0.0};

// pi / 180 as hi + lo, within 8e-34 (2^-110) of it in relative terms.
constexpr DoubleDouble kRadiansPerDegree = {0x1.1df46a2529d39p-6, 0x1.5c1d8becdd291p-62};

// The tolerance of the rule in exact_verdict.h: 2^-96 of the largest
// magnitude. A value's error of at most 2^-98 of it, and the comparison's
// of 2^-104, keep the verdict OK for an exact value up to 2^-97 of it above
// the limit, and EXCEEDS from 2^-95 of it above.
constexpr double kTolerance = 0x1p-96;

DoubleDouble Negated(DoubleDouble x) { return {-x.hi, -x.lo}; }

// x + y within 4 u^2 of |x + y|: Joldes, Muller and Popescu (2017) proved
// 3 u^2 + 13 u^3 for this sum of two double-doubles.
DoubleDouble Add(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble s = TwoSum(x.hi, y.hi);
    const DoubleDouble t = TwoSum(x.lo, y.lo);
    const DoubleDouble v = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(v.hi, t.lo + v.lo);
}

// x * y within 9 u^2 of |x y|: xh yh exactly; xl yl left out, at most
// u^2 |xh yh|; the two cross products rounded, u^2 each, their sum, 2 u^2,
// and its sum with the exact product's low part, 3 u^2.
DoubleDouble Multiply(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble c = TwoProduct(x.hi, y.hi);
    const double cross = x.hi * y.lo + x.lo * y.hi;
    return FastTwoSum(c.hi, c.lo + cross);
}

// x * y within 4 u^2 of |x y|: xh y exactly; xl y rounded, u^2 |xh y|, and
// its sum with the exact product's low part, 2 u^2.
DoubleDouble Multiply(DoubleDouble x, double y) {
    const DoubleDouble c = TwoProduct(x.hi, y);
    return FastTwoSum(c.hi, c.lo + x.lo * y);
}

// x / y within 4 u^2 of |x / y|: q = hi / y rounded, the remainder
// x - q y, at most u |x|, with two roundings of u of it, and its quotient
// by y with one; hi - the rounded product is exact (Sterbenz).
DoubleDouble Divide(DoubleDouble x, double y) {
    const double quotient = x.hi / y;
    const DoubleDouble back = TwoProduct(quotient, y);
    const double remainder = ((x.hi - back.hi) - back.lo) + x.lo;
    return FastTwoSum(quotient, remainder / y);
}

// 1 - x within 2 u^2, for x from 0 to below 1: 1 - hi exactly, then one
// rounding of its low part less lo, each at most u.
DoubleDouble OneMinus(DoubleDouble x) {
    const DoubleDouble s = TwoSum(1.0, -x.hi);
    return FastTwoSum(s.hi, s.lo - x.lo);
}

// The largest n of the series below, and 1 / (n (n + 1)) for n from 1 to
// it, each within 4 u^2 of it: multiplied by, they spare each step a
// division.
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
// A factor t^2 / (n (n + 1)) is at most 0.617 / 6 < 0.103, so an error in
// the inner sum shrinks by that factor on its way out; each step adds at
// most 0.103 * 22 u^2 (the two products, 9 u^2 each, and the reciprocal's
// 4 u^2) + 2 u^2 (the difference), 4.3 u^2, and the steps together, each
// shrunk outward, 4.3 u^2 / (1 - 0.103) < 4.8 u^2. The first omitted term,
// t^28 / 29! for t = pi/4, is below 2^-110. The sum is at least 0.9.
DoubleDouble SineOverT(DoubleDouble t2) {
    static const SeriesReciprocals reciprocals;
    DoubleDouble sum = kOne;
    for (int n = 26; n >= 2; n -= 2) sum = OneMinus(Multiply(Multiply(sum, t2), reciprocals.of[n]));
    return sum;
}

// sqrt(x) within 6 u^2 of it, for x from 1/2 to 1: the rounded root r of
// hi, then one Newton step on the whole of x, sqrt(x) = r + e / (2r) - e^2 /
// (8 r^3) + ..., with e = x - r^2 at most 3 u x. hi - r^2 is exact
// (Sterbenz), and the two roundings of e, 2 u^2 x and 3 u^2 x, give 2.5 u^2
// on the root, the division 1.5 u^2, and the omitted e^2 / (8 r^3) 1.2 u^2.
DoubleDouble SquareRoot(DoubleDouble x) {
    const double root = std::sqrt(x.hi);
    const DoubleDouble square = TwoProduct(root, root);
    const double residual = ((x.hi - square.hi) - square.lo) + x.lo;
    return FastTwoSum(root, residual / (2.0 * root));
}

// cos z and sin z for z from 0 to 45 degrees, within 2^-101 (32 u^2) of
// their exact values.
//
// The sine as t times its series, for t = z pi / 180 within 4.1 u^2 of it
// in relative terms (the product's 4 u^2, and pi / 180's 2^-110). t^2 is
// then within 2 * 4.1 + 9 = 17.2 u^2 of it, which moves the series, whose
// slope in t^2 is at most 1/6, by 0.617 * 17.2 / 6 < 1.8 u^2; with the
// series' own 4.8 u^2 and the omitted term, the series is within 6.7 u^2,
// 7.5 u^2 of it in relative terms. The sine: 4.1 + 7.5 + 9 (the product)
// = 20.6 u^2 of at most 0.71, 14.6 u^2 < 2^-102.
//
// The cosine as sqrt(1 - sin^2), at least 1/2 under the root: the square
// within 2 * 0.71 * 14.6 + 9 * 0.5 < 25.3 u^2, the difference 2 u^2 more;
// the root divides that by 2 sqrt(1/2), 19.3 u^2, and adds its own 6 u^2:
// 25.3 u^2 < 2^-101.
//
// 30 degrees has the exact sine 1/2, 45 degrees one value for both, so
// that equal loads at 45 degrees give a local load of exactly 0.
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
    // Step 1: the excess over the limit beyond the tolerance. hi - limit is
    // exact (TwoSum). The roundings after it err by u of (that less the
    // tolerance) and by u of (the two low parts); near the tolerance hi is
    // near the limit, below 2, and each of those is below 2u. So the sign
    // is that of the exact sum but within 4 u^2 (2^-104) of the tolerance,
    // and the scaled limit's loss below the normal range is below 2^-1074:
    // inside the margins of kTolerance.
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
    const DoubleDouble ofA = localX ? angle.cosine : Negated(angle.sine);
    const DoubleDouble ofB = localX ? Negated(angle.sine) : Negated(angle.cosine);

    // Step 2: a, b and the limit scaled by the power of two that brings the
    // largest of them into [1, 2): exact but for a number that falls below
    // the normal range, which loses less than 2^-1074.
    const double largest = Largest(a, b, limit);
    const int exponent = BinaryExponent(largest);
    const double as = TimesPowerOfTwo(a, -exponent);
    const double bs = TimesPowerOfTwo(b, -exponent);

    // Step 3: a ofA + b ofB. The factors' errors, at most 2^-101 (32 u^2)
    // each, give 32 u^2 (|a| + |b|); the two products, 4 u^2 each, and the
    // sum, 4 u^2 of a value of at most |a| + |b|, add 8 u^2 (|a| + |b|): 40
    // u^2 (|a| + |b|), at most 80 u^2 of the largest, and a partial product
    // below the normal range a few 2^-1074: below 2^-98 (256 u^2) of the
    // largest in all.
    const DoubleDouble value = Add(Multiply(ofA, as), Multiply(ofB, bs));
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

    // Step 2: x^2 + y^2 + z^2 - limit^2. The squares are exact; the two
    // sums of positive terms err by 4 u^2 of at most 8 and of at most 12,
    // 80 u^2 in all, and the difference by 4 u^2 of itself, nothing where
    // it meets the tolerance: within 2^-99 of the largest squared, which
    // is at least 1, and the comparison as in Decide. The squares are
    // compared with a tolerance of 2^-96 (1.3e-29) times the largest
    // squared: an exact excess of the square of at most 2^-97 of it is OK,
    // of more than 2^-95 EXCEEDS. For a resultant near its limit, then the
    // largest, the tolerance is about 2^-97 of it on the resultant itself.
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
