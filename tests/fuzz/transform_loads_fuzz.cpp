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
//   radian argument (checked in long double up to a million degrees).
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

    // Unit loads give the four cosines: 1 * c + 0 * c' is c exactly, as no
    // cosine is zero.
    const LocalLoads unitX = TransformLoads(GlobalLoads{1, 0, 0, 0, 0, 0}, angle);
    const LocalLoads unitZ = TransformLoads(GlobalLoads{0, 0, 1, 0, 0, 0}, angle);
    const double cp = unitX.Fx, cr = unitX.Fy, cq = unitZ.Fx, cs = unitZ.Fy;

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
    return 0;
}
