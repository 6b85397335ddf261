#include "loads/load_rotation.h"

#include "loads.h"
#include "loads/angle_cache.h"

namespace {

// 8192 slots are more than twice the 3,600 angles of a table written to one
// decimal within a turn, so that few of them share a slot (320 kB).
using MatrixCache = AngleCache<RotationMatrix, RotationMatrixFor, 13>;

}  // namespace

const RotationMatrix& CachedRotationMatrix(double angleDegrees) {
    // One cache for each thread: the matrices depend on nothing but the angle.
    thread_local MatrixCache cache;
    return cache.For(angleDegrees);
}

LoadSet RotateLoads(const LoadSet& components, const RotationMatrix& matrix, RotationDirection direction) {
    if (direction == RotationDirection::kLocalToGlobal) return InverseTransformLoads(components, matrix);
    return TransformLoads(components, matrix);
}

LoadSet RotateLoads(const LoadSet& components, double angleDegrees, RotationDirection direction) {
    return RotateLoads(components, CachedRotationMatrix(angleDegrees), direction);
}
