// Rotation of a load set in either direction, and the resultants.
//
// The forward rotation is the core's TransformLoads (core/loads.h). On the
// pairs (Fx, Fz) -> (local Fx, local Fy) and (Mx, Mz) -> (local Mx, local My)
// it applies the matrix
//
//     | c1  c2 |      c1 = cos A,  c2 = c3 = -sin A,  c4 = -cos A,
//     | c3  c4 |
//
// whose four entries the core takes as cosines of four different arguments,
// so that in floating point c2 and c3, c1 and -c4 differ in their last bits.
// In exact arithmetic the matrix is its own inverse:
//
//     global Fx =  local Fx cos A - local Fy sin A
//     global Fz = -local Fx sin A - local Fy cos A
//     global Fy =  local Fz
//
// and the same for Mx, Mz from local Mx, My, with My = local Mz. Applying
// the rounded matrix a second time, though, missed the inputs by up to 13
// units in the last place for angles within one turn and 27 within two
// (200,000 random pairs): the four cosines' errors add up. The inverse here
// is instead the exact inverse of the matrix the core applies, with
// d = c1 c4 - c2 c3 (-1 up to rounding):
//
//     global Fx = (c4 local Fx - c2 local Fy) / d
//     global Fz = (c1 local Fy - c3 local Fx) / d
//
// which is the formula above in exact arithmetic and gives a forward
// result back to within 3 units in the last place of the larger component
// of the pair (same sample).
#pragma once

#include "converter_options.h"

// Rotates `components` by `angleDegrees` in `direction`.
LoadComponents RotateLoads(const LoadComponents& components, double angleDegrees, RotationDirection direction);

// The magnitude of the force (Fx, Fy, Fz) or moment (Mx, My, Mz) vector,
// the same in both systems. The squares are summed in that order and each
// operation rounded, so every platform gives the same bits.
double Resultant(double x, double y, double z);
