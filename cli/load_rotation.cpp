#include "load_rotation.h"

#include <cmath>

#include "loads.h"

namespace {

// The matrix entries c1 ... c4 of the core's rotation by `angleDegrees`.
struct RotationMatrix {
    double c1, c2, c3, c4;
};

// Reads the entries from the core itself, so that they are its cosines bit
// for bit whatever its argument reduction: unit loads pick them out, since
// c * 1 + (+-0) is exactly c for a non-zero c.
RotationMatrix CoreRotationMatrix(double angleDegrees) {
    GlobalLoads unit;
    unit.Fx = 1.0;  // (Fx, Fz) = (1, 0) gives the first column
    unit.Mz = 1.0;  // (Mx, Mz) = (0, 1) gives the second
    const LocalLoads columns = TransformLoads(unit, angleDegrees);
    return {columns.Fx, columns.Mx, columns.Fy, columns.My};
}

LoadComponents RotateToGlobal(const LoadComponents& local, double angleDegrees) {
    const RotationMatrix m = CoreRotationMatrix(angleDegrees);

    // Step 1: the determinant, each product rounded, then the difference.
    const double d = m.c1 * m.c4 - m.c2 * m.c3;

    // Step 2: the adjugate applied to each pair, then divided by d.
    const auto x = [&](double first, double second) { return (m.c4 * first - m.c2 * second) / d; };
    const auto z = [&](double first, double second) { return (m.c1 * second - m.c3 * first) / d; };
    return {x(local[0], local[1]), local[2], z(local[0], local[1]),
            x(local[3], local[4]), local[5], z(local[3], local[4])};
}

}  // namespace

LoadComponents RotateLoads(const LoadComponents& components, double angleDegrees, RotationDirection direction) {
    if (direction == RotationDirection::kLocalToGlobal) return RotateToGlobal(components, angleDegrees);
    const LocalLoads local = TransformLoads(
        {components[0], components[1], components[2], components[3], components[4], components[5]}, angleDegrees);
    return {local.Fx, local.Fy, local.Fz, local.Mx, local.My, local.Mz};
}

double Resultant(double x, double y, double z) {
    // Not std::hypot: its last bits differ between C libraries.
    const double sum = x * x + y * y + z * z;
    return std::sqrt(sum);
}
