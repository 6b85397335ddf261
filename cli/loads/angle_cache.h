// What depends on an angle alone, kept for the angles of recent rows, so
// that rows which repeat an angle, in turn or among others, skip computing
// it again and get the same bits.
//
// One slot for each hash of the angle's bits; a new angle takes the slot of
// the one before it. Every slot starts with the value of angle 0, so that a
// slot needs no mark of being filled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "double_bits.h"

template <typename Value, Value (*Compute)(double), int SlotBits>
class AngleCache {
public:
    AngleCache() {
        const Slot zero{DoubleToBits(0.0), Compute(0.0)};
        slots_.fill(zero);
    }

    // The value of `angleDegrees`; the reference stays valid until the
    // next call.
    const Value& For(double angleDegrees) {
        const std::uint64_t bits = DoubleToBits(angleDegrees);
        Slot& slot = slots_[static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits))];
        if (slot.angleBits != bits) slot = {bits, Compute(angleDegrees)};
        return slot.value;
    }

private:
    struct Slot {
        std::uint64_t angleBits;
        Value value;
    };
    std::array<Slot, std::size_t{1} << SlotBits> slots_;
};
