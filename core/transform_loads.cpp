#include "loads.h"

#include "runtime_cosine.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Step 2: degrees to radians, dividing first and multiplying second, each
// operation rounded on its own.
double DegreesToRadians(double degrees) {
    const double turns = degrees / 180.0;
    return turns * kPi;
}

}  // namespace

RotationMatrix RotationMatrixFor(double angleDegrees) {
    const double a = angleDegrees;

    // Step 1: four argument angles, each corrected by at most one turn. No
    // loop and no remainder: angles beyond one turn stay beyond it. A NaN
    // fails every test and stays NaN.
    double p = a;  // cos p = cos A
    if (p < 0.0) p += 360.0;
    double q = 270.0 - a;  // cos q = -sin A
    if (q < 0.0) q += 360.0;
    double r = a + 90.0;  // cos r = -sin A, from another argument than q
    if (r >= 360.0) r -= 360.0;
    double s = 180.0 - a;  // cos s = -cos A
    if (s < 0.0) s += 360.0;

    // Steps 2 and 3: the runtime's cosine of each radian value. c2 and c3
    // both stand for -sin A but differ in their last bits; they are not
    // interchangeable.
    return {RuntimeCosine(DegreesToRadians(p)), RuntimeCosine(DegreesToRadians(q)), RuntimeCosine(DegreesToRadians(r)),
            RuntimeCosine(DegreesToRadians(s))};
}

LocalLoads TransformLoads(const GlobalLoads& global, const RotationMatrix& m) {
    // Step 4: each product rounded, then the sum rounded. The build forbids
    // contraction into fused multiply-adds and wider intermediates.
    LocalLoads local;
    local.Fx = global.Fx * m.c1 + global.Fz * m.c2;
    local.Fy = global.Fx * m.c3 + global.Fz * m.c4;
    local.Fz = global.Fy;  // a bit-for-bit copy: -0 stays -0
    local.Mx = global.Mx * m.c1 + global.Mz * m.c2;
    local.My = global.Mx * m.c3 + global.Mz * m.c4;
    local.Mz = global.My;
    return local;
}

LocalLoads TransformLoads(const GlobalLoads& global, double angleDegrees) {
    return TransformLoads(global, RotationMatrixFor(angleDegrees));
}

GlobalLoads InverseTransformLoads(const LocalLoads& local, const RotationMatrix& m) {
    // Step 1: the determinant, each product rounded, then the difference.
    const double d = m.c1 * m.c4 - m.c2 * m.c3;

    // Step 2: the adjugate applied to each pair, then divided by d.
    const auto x = [&](double first, double second) { return (m.c4 * first - m.c2 * second) / d; };
    const auto z = [&](double first, double second) { return (m.c1 * second - m.c3 * first) / d; };
    GlobalLoads global;
    global.Fx = x(local.Fx, local.Fy);
    global.Fy = local.Fz;
    global.Fz = z(local.Fx, local.Fy);
    global.Mx = x(local.Mx, local.My);
    global.My = local.Mz;
    global.Mz = z(local.Mx, local.My);
    return global;
}
