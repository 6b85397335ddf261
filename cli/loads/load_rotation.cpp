#include "loads/load_rotation.h"

#include <array>
#include <cstdint>

#include "double_bits.h"
#include "loads.h"

namespace {

// The matrices of recent angles, one slot for each hash of the angle's bits;
// a new angle takes the slot of the one before it. 8192 slots are more than
// twice the 3,600 angles of a table written to one decimal within a turn,
// so that few of them share a slot (320 kB). Every slot starts
// with the matrix of angle 0, so that a slot needs no mark of being filled.
class MatrixCache {
public:
    MatrixCache() {
        const Slot zero{0, RotationMatrixFor(0.0)};
        slots_.fill(zero);
    }

    const RotationMatrix& For(double angleDegrees) {
        const std::uint64_t bits = DoubleToBits(angleDegrees);
        Slot& slot = slots_[static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits))];
        if (slot.angleBits != bits) slot = {bits, RotationMatrixFor(angleDegrees)};
        return slot.matrix;
    }

private:
    static constexpr int kSlotBits = 13;
    struct Slot {
        std::uint64_t angleBits;
        RotationMatrix matrix;
    };
    std::array<Slot, std::size_t{1} << kSlotBits> slots_;
};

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
