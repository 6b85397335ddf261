// TransformLoads on any 56 bytes: six loads and the angle, every bit
// pattern, infinities and not-a-number included. Nothing may crash or trap,
// and the values must flow as the rotation defines:
// - local Fz and Mz are bit-for-bit copies of global Fy and My;
// - an infinite or not-a-number angle makes local Fx, Fy, Mx and My
//   not-a-number, whatever the loads;
// - otherwise every result is the two rounded products of its row, added
//   and rounded once, with the same four cosines for forces and moments,
//   none of them zero, so infinities and not-a-number spread only where an
//   IEEE sum spreads them;
// - the cosines are those of the angle, to within the rounding of the
//   radian argument (checked in long double up to a million degrees);
// - the exact inverse of the same matrix gives the loads back (within two
//   turns, to 10 u of the larger of each pair, u = 2^-53).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "loads.h"

namespace {

void Fail(const char* what, double angle, double actual, double expected) {
    std::fprintf(stderr, "%s at angle %.17g: %.17g, expected %.17g\n", what, angle, actual, expected);
    std::abort();
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Equal bits, or both not-a-number (whose payload IEEE leaves open).
bool SameValue(double a, double b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

// Kept out of line so that no compiler fuses the product into the sum.
double RowSum(double x, double cx, double z, double cz) {
    const double first = x * cx;
    const double second = z * cz;
    return first + second;
}

constexpr long double kPi = 3.14159265358979323846264338327950288L;

void CheckCosine(const char* what, double angle, double cosine, long double exact) {
    if (cosine == 0.0 || !(std::fabs(cosine) <= 1.0)) Fail(what, angle, cosine, static_cast<double>(exact));
    if (!(std::fabs(angle) <= 1e6)) return;
    // The argument, at most |A| + 360 degrees, carries three roundings of
    // half an ulp each (the sum or difference with A, the division, the
    // product with pi) and pi's own error, 3.9e-17 of it: 3.72e-16 of the
    // radian value in all. The cosine itself is good to an ulp, 2.3e-16.
    const long double radianBound = (std::fabs(angle) + 360.0L) * kPi / 180.0L;
    const long double tolerance = radianBound * 3.8e-16L + 2.3e-16L;
    if (std::fabs(static_cast<long double>(cosine) - exact) > tolerance) {
        Fail(what, angle, cosine, static_cast<double>(exact));
    }
}

// Holds an inverse pair to 10 u of the larger input M (u = 2^-53), where
// inputs, intermediate results and the angle keep clear of overflow and of
// the subnormals, whose roundings the bound does not cover. With every
// cosine within 1 and each pair's squares summing to about 1:
// - the forward rounding (two products, one sum) leaves each local
//   component within 2u(|x| |c| + |z| |c'|) <= 2 sqrt(2) u M of exact;
// - the exact inverse carries that error over as at most 4u M;
// - its own products and difference add 2 sqrt(2) u M, the division u M,
//   and the computed determinant's 2u relative error 2u M.
// That is 9.9 u M in all, to first order; a unit in the last place of M can be as small as
// u M, so the bound is not a count of ulps.
void CheckInversePair(const char* xName, const char* zName, double angle, double x, double z, double backX,
                      double backZ) {
    if (!std::isfinite(x) || !std::isfinite(z)) return;
    const double larger = std::fmax(std::fabs(x), std::fabs(z));
    if (!(std::fabs(angle) <= 720.0) || larger > 1e300 || larger < 1e-290) return;
    const double bound = 10 * std::ldexp(larger, -53);
    if (!(std::fabs(backX - x) <= bound)) Fail(xName, angle, backX, x);
    if (!(std::fabs(backZ - z) <= bound)) Fail(zName, angle, backZ, z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double values[7];
    if (size < sizeof values) return 0;
    std::memcpy(values, data, sizeof values);
    const GlobalLoads global{values[0], values[1], values[2], values[3], values[4], values[5]};
    const double angle = values[6];

    const LocalLoads local = TransformLoads(global, angle);
    const LocalLoads again = TransformLoads(global, angle);
    if (std::memcmp(&local, &again, sizeof local) != 0) Fail("a second call", angle, again.Fx, local.Fx);

    if (!SameBits(local.Fz, global.Fy)) Fail("local Fz", angle, local.Fz, global.Fy);
    if (!SameBits(local.Mz, global.My)) Fail("local Mz", angle, local.Mz, global.My);

    if (!std::isfinite(angle)) {
        for (const double result : {local.Fx, local.Fy, local.Mx, local.My}) {
            if (!std::isnan(result)) Fail("a result for a non-finite angle", angle, result, NAN);
        }
        return 0;
    }

    const RotationMatrix m = RotationMatrixFor(angle);
    const double cp = m.c1, cq = m.c2, cr = m.c3, cs = m.c4;

    const long double radians = std::fmod(static_cast<long double>(angle), 360.0L) * kPi / 180.0L;
    CheckCosine("cos A", angle, cp, std::cos(radians));
    CheckCosine("-sin A (first)", angle, cq, -std::sin(radians));
    CheckCosine("-sin A (second)", angle, cr, -std::sin(radians));
    CheckCosine("-cos A", angle, cs, -std::cos(radians));

    const struct {
        const char* name;
        double actual, expected;
    } rows[] = {
        {"local Fx", local.Fx, RowSum(global.Fx, cp, global.Fz, cq)},
        {"local Fy", local.Fy, RowSum(global.Fx, cr, global.Fz, cs)},
        {"local Mx", local.Mx, RowSum(global.Mx, cp, global.Mz, cq)},
        {"local My", local.My, RowSum(global.Mx, cr, global.Mz, cs)},
    };
    for (const auto& row : rows) {
        if (!SameValue(row.actual, row.expected)) Fail(row.name, angle, row.actual, row.expected);
    }

    // The inverse of the same matrix gives back the copied components bit
    // for bit, and for finite results the others within the bound above.
    const GlobalLoads back = InverseTransformLoads(local, m);
    if (!SameBits(back.Fy, global.Fy)) Fail("inverse Fy", angle, back.Fy, global.Fy);
    if (!SameBits(back.My, global.My)) Fail("inverse My", angle, back.My, global.My);
    CheckInversePair("inverse Fx", "inverse Fz", angle, global.Fx, global.Fz, back.Fx, back.Fz);
    CheckInversePair("inverse Mx", "inverse Mz", angle, global.Mx, global.Mz, back.Mx, back.Mz);
    return 0;
}
