// Load sets and their rotation from the global system (+Y up) into the local
// system of a machine nozzle.
//
// Local +Z is global +Y; local +X lies in the global X-Z plane at the angle
// given in degrees, counterclockwise from global +X seen from above; local +Y
// completes a right-handed system. Forces and moments rotate alike, about the
// same point. The results are raw doubles; FormatLoadValue makes their text.
#pragma once

#include <array>
#include <cstddef>

#include "resultant.h"

// A load set: three forces and three moments. No unit: results carry the
// units of the inputs. The components also go by index, in the order of the
// members, for code that handles all six alike.
struct LoadSet {
    double Fx = 0.0, Fy = 0.0, Fz = 0.0;
    double Mx = 0.0, My = 0.0, Mz = 0.0;

    static constexpr std::size_t size() { return 6; }
    double& operator[](std::size_t k);
    double operator[](std::size_t k) const;
};

// The six global components, and the six local ones: the same type, the
// name says which system a value is in.
using GlobalLoads = LoadSet;
using LocalLoads = LoadSet;

// The eight quantities that a load check limits: the six components in
// index order, then the resultants F of the forces and M of the moments.
// Their names are the one list behind every label, column name and
// argument name that names one.
inline constexpr std::size_t kQuantityCount = LoadSet::size() + 2;
inline constexpr std::size_t kForceResultant = LoadSet::size();       // F
inline constexpr std::size_t kMomentResultant = LoadSet::size() + 1;  // M
inline constexpr std::array<const char*, kQuantityCount> kQuantityNames = {"Fx", "Fy", "Fz", "Mx",
                                                                           "My", "Mz", "F",  "M"};
inline constexpr std::array<const char*, LoadSet::size()> kLoadComponentNames = {
    kQuantityNames[0], kQuantityNames[1], kQuantityNames[2], kQuantityNames[3], kQuantityNames[4], kQuantityNames[5]};

// Whether quantity k is a force (Fx, Fy, Fz, F) rather than a moment.
constexpr bool IsForce(std::size_t k) { return k < 3 || k == kForceResultant; }

// The index of the first of the three components that quantity k is one
// of, or the resultant of: Fx for a force, Mx for a moment.
constexpr std::size_t FirstComponentOf(std::size_t k) { return IsForce(k) ? 0 : 3; }

// Quantity k of `loads`: a component, or a resultant of three (resultant.h).
double QuantityOf(const LoadSet& loads, std::size_t k);

namespace load_set_detail {
inline constexpr double LoadSet::*kMembers[LoadSet::size()] = {&LoadSet::Fx, &LoadSet::Fy, &LoadSet::Fz,
                                                               &LoadSet::Mx, &LoadSet::My, &LoadSet::Mz};
}  // namespace load_set_detail

inline double& LoadSet::operator[](std::size_t k) { return this->*load_set_detail::kMembers[k]; }
inline double LoadSet::operator[](std::size_t k) const { return this->*load_set_detail::kMembers[k]; }

inline double QuantityOf(const LoadSet& loads, std::size_t k) {
    if (k < LoadSet::size()) return loads[k];
    const std::size_t first = FirstComponentOf(k);
    return Resultant(loads[first], loads[first + 1], loads[first + 2]);
}

// The rotation by an angle A on the pairs (Fx, Fz) -> (local Fx, local Fy)
// and (Mx, Mz) -> (local Mx, local My):
//
//     | c1  c2 |      c1 = cos A,  c2 = c3 = -sin A,  c4 = -cos A
//     | c3  c4 |
//
// Each entry is the runtime's cosine of its own argument, so that in
// floating point c2 and c3, c1 and -c4 differ in their last bits; none is
// zero for a finite angle.
struct RotationMatrix {
    double c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0;
};

// Returns the matrix that TransformLoads applies for `angleDegrees`, bit for
// bit. Pure: the same angle bits always give the same entries, so a caller
// may keep them for rows that repeat an angle. A non-finite angle gives
// not-a-number entries.
RotationMatrix RotationMatrixFor(double angleDegrees);

// Rotates `global` into the local system whose +X axis lies at
// `angleDegrees`. Pure, never fails: every double, infinite and not-a-number
// included, flows through the arithmetic unchecked. The order of operations
// is fixed because the last bits decide the one-decimal texts.
LocalLoads TransformLoads(const GlobalLoads& global, double angleDegrees);

// The same with the matrix of the angle already at hand:
// TransformLoads(g, a) equals TransformLoads(g, RotationMatrixFor(a)) bit
// for bit.
LocalLoads TransformLoads(const GlobalLoads& global, const RotationMatrix& matrix);

// The exact inverse of the rounded matrix, applied to `local`: with
// d = c1 c4 - c2 c3 (-1 up to rounding),
//
//     global Fx = (c4 local Fx - c2 local Fy) / d
//     global Fz = (c1 local Fy - c3 local Fx) / d
//     global Fy = local Fz
//
// and the same for Mx, Mz and My, each product, difference and quotient
// rounded on its own. In exact arithmetic this is the rotation by -A read
// backwards (global Fx = local Fx cos A - local Fy sin A, global Fz =
// -local Fx sin A - local Fy cos A); the rounded matrix applied a second
// time instead missed a forward result's inputs by up to 13 units in the
// last place within one turn and 27 within two, as the four cosines'
// errors add up, where this inverse comes back within 3 units in the last
// place of the larger component of the pair (200,000 random pairs).
GlobalLoads InverseTransformLoads(const LocalLoads& local, const RotationMatrix& matrix);
