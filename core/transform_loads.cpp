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

LocalLoads TransformLoads(const GlobalLoads& global, double angleDegrees) {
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

    // Steps 2 and 3: the runtime's cosine of each radian value. cq and cr
    // both stand for -sin A but differ in their last bits; they are not
    // interchangeable.
    const double cp = RuntimeCosine(DegreesToRadians(p));
    const double cq = RuntimeCosine(DegreesToRadians(q));
    const double cr = RuntimeCosine(DegreesToRadians(r));
    const double cs = RuntimeCosine(DegreesToRadians(s));

    // Step 4: each product rounded, then the sum rounded. The build forbids
    // contraction into fused multiply-adds and wider intermediates.
    LocalLoads local;
    local.Fx = global.Fx * cp + global.Fz * cq;
    local.Fy = global.Fx * cr + global.Fz * cs;
    local.Fz = global.Fy;  // a bit-for-bit copy: -0 stays -0
    local.Mx = global.Mx * cp + global.Mz * cq;
    local.My = global.Mx * cr + global.Mz * cs;
    local.Mz = global.My;
    return local;
}
