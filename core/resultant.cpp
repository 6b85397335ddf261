#include "resultant.h"

#include <cmath>
#include <limits>

#include "double_double.h"
#include "precondition.h"

namespace {

// A resultant of finite components, not zero, as h * 2^exponent: h, from 1
// to below sqrt(12), as hi + lo within about 2^-100 of its exact value.
struct ScaledResultant {
    DoubleDouble h;
    int exponent;
};

ScaledResultant ScaledHypot(double x, double y, double z) {
    // Step 1: the largest magnitude into [1, 2) by a power of two, the
    // others with it. Scaling is exact but for components so much smaller
    // than the largest that they fall below the normal range, where the
    // bits they lose are below 2^-1022 of a sum of squares of at least 1.
    const double m = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
    const int exponent = BinaryExponent(m);
    const double a = TimesPowerOfTwo(std::fabs(x), -exponent);
    const double b = TimesPowerOfTwo(std::fabs(y), -exponent);
    const double c = TimesPowerOfTwo(std::fabs(z), -exponent);

    // Step 2: the sum of the squares, from 1 to below 12, as hi + lo: the
    // squares and the sum of their high parts exactly, the small parts
    // added with one rounding each, far below the last place of hi.
    const DoubleDouble aa = TwoProduct(a, a);
    const DoubleDouble bb = TwoProduct(b, b);
    const DoubleDouble cc = TwoProduct(c, c);
    const DoubleDouble ab = TwoSum(aa.hi, bb.hi);
    const DoubleDouble sum = TwoSum(ab.hi, cc.hi);
    const double sumLo = ((aa.lo + bb.lo) + cc.lo) + (ab.lo + sum.lo);

    // Step 3: the rounded square root r of hi, then one Newton step on the
    // whole sum: sqrt(S) = r + (S - r^2) / (2r), up to a term of
    // ((S - r^2) / r^2)^2 r / 8, below 2^-104 r. hi - r^2 is exact
    // (Sterbenz: r^2 is within a factor 2 of hi).
    const double root = std::sqrt(sum.hi);
    const DoubleDouble square = TwoProduct(root, root);
    const double residual = ((sum.hi - square.hi) - square.lo) + sumLo;
    return {{root, residual / (2.0 * root)}, exponent};
}

bool AnyInfinite(double x, double y, double z) { return std::isinf(x) || std::isinf(y) || std::isinf(z); }

}  // namespace

double Resultant(double x, double y, double z) {
    if (AnyInfinite(x, y, z)) return std::numeric_limits<double>::infinity();
    if (std::isnan(x + y + z)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0 && y == 0 && z == 0) return 0.0;
    const ScaledResultant r = ScaledHypot(x, y, z);
    // One rounding to 53 bits, and a second one only for a result below
    // the normal range, to its coarser steps: less than 1 unit in the last
    // place together.
    return TimesPowerOfTwo(r.h.hi + r.h.lo, r.exponent);
}

double ResultantRatio(double x, double y, double z, double allowable) {
    PARVOLENT_EXPECTS(allowable > 0 && std::isfinite(allowable));
    if (AnyInfinite(x, y, z)) return std::numeric_limits<double>::infinity();
    if (std::isnan(x + y + z)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0 && y == 0 && z == 0) return 0.0;
    const ScaledResultant r = ScaledHypot(x, y, z);

    // Step 1: the allowable as l * 2^f with l in [1, 2).
    const int allowableExponent = BinaryExponent(allowable);
    const double l = TimesPowerOfTwo(allowable, -allowableExponent);

    // Step 2: q = h / l, from 1/2 to below 4: the rounded quotient of hi,
    // corrected by what remains of h after it (hi - q1 l is exact).
    const double q1 = r.h.hi / l;
    const DoubleDouble back = TwoProduct(q1, l);
    const double remainder = ((r.h.hi - back.hi) - back.lo) + r.h.lo;
    const double q = q1 + remainder / l;

    // Step 3: q * 2^(e - f). From 2^1025 up the result is beyond the
    // largest double; below 2^-1077 it is below half the smallest one.
    const int k = r.exponent - allowableExponent;
    if (k >= 1025) return std::numeric_limits<double>::infinity();
    if (k <= -1077) return 0.0;
    return TimesPowerOfTwo(q, k);
}
