// Rotation of a load set in either direction.
//
// Both directions are the core's (core/loads.h): TransformLoads from global
// to local, InverseTransformLoads, the exact inverse of the same rounded
// matrix, from local to global.
#pragma once

#include "loads.h"
#include "loads/loads_settings.h"

// The rotation matrix of `angleDegrees` (RotationMatrixFor). The matrices of
// the most recent angles are kept, in a table of fixed size, so that rows
// which repeat an angle skip its four cosines and get the same bits. The
// reference stays valid until the next call.
const RotationMatrix& CachedRotationMatrix(double angleDegrees);

// Rotates `components` by `matrix` in `direction`.
LoadSet RotateLoads(const LoadSet& components, const RotationMatrix& matrix, RotationDirection direction);

// Rotates `components` by `angleDegrees` in `direction`.
LoadSet RotateLoads(const LoadSet& components, double angleDegrees, RotationDirection direction);
