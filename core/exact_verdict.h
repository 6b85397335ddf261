// The check's verdict on a local load against its allowable, from the exact
// rotation of the global loads rather than from the rounded local values
// that TransformLoads shows.
//
// The shown values carry the rounded cosines' remainder: at a whole quarter
// turn up to about 2e-16 times the other load of the pair, so that 300 at
// its limit with 30000 beside it comes out as 300.0000000000018. Here the
// angle is reduced exactly in degrees, so that quarter turns give cosines of
// exactly 0 and 1, and 30 and 60 degrees a sine or cosine of exactly 1/2, at
// any number of turns; the other cosines and the products are carried in
// double-doubles (double_double.h), within 2^-98 of the largest of the two
// loads of the pair and the limit (exact_verdict.cpp argues each step).
//
// The rule: the computed local value is compared with its limit plus a
// tolerance of 2^-96 (1.3e-29) times the largest of the pair's two global
// loads and the limit. Given the error bound, an exact local value at or
// below its limit, or above it by at most 2^-97 (6.3e-30) of that largest,
// is OK; one above it by more than 2^-95 (2.5e-29) of it EXCEEDS; between
// the two the computed value decides. So a value exactly at its limit is OK
// whatever its partner, and an excess of 2e-12 over a limit of 1000 EXCEEDS
// beside a partner 2e4 times larger (any below 7e13 times). Local Fz and Mz,
// global Fy and My, are known exactly: any double above the limit is above
// it by more than 2^-96 of itself and EXCEEDS. The resultants F and M are
// decided alike from the global components, by their squares against 2^-96
// of the largest squared: a rotation keeps the length of a vector, so the
// exact F of the local loads is that of the global ones, the same at every
// angle.
#pragma once

#include <cstddef>

#include "double_double.h"
#include "loads.h"

// cos A and sin A of an angle A in degrees, each within 2^-101 of its
// exact value; exactly 0, 1/2 or 1 (signed) where the exact value is.
struct DegreeCosines {
    DoubleDouble cosine;
    DoubleDouble sine;
};

// The cosines of the finite angle `degrees`, reduced exactly modulo 360.
DegreeCosines CosinesOfDegrees(double degrees);

// A ratio |value| / limit, and whether the value exceeds its limit by the
// rule above. `ratio` is above 1 exactly when `exceeds` holds: a value
// within the bound shows 1, an excess too small for a double's ratio shows
// the next double after 1.
struct Verdict {
    double ratio = 0.0;
    bool exceeds = false;
};

// A local value known exactly, `value` (finite), against `limit` (positive,
// finite): local loads read as they are, and local Fz and Mz, which are
// global Fy and My.
Verdict ValueVerdict(double value, double limit);

// Local component k (0 to 5, Fx ... Mz) of `global` rotated by `angle`,
// against `limit` (positive, finite). The global loads that component k
// comes from (SourcesAreFinite) must be finite.
Verdict ComponentVerdict(const LoadSet& global, const DegreeCosines& angle, std::size_t k, double limit);

// Whether the global loads that local component k comes from are finite:
// Fx and Fz for local Fx and Fy, Fy for local Fz, and so for the moments.
bool SourcesAreFinite(const LoadSet& global, std::size_t k);

// The resultant sqrt(x^2 + y^2 + z^2) against `limit` (positive, finite).
// An infinite or not-a-number component exceeds, with the ratio
// ResultantRatio gives (infinity or not a number).
Verdict ResultantVerdict(double x, double y, double z, double limit);
