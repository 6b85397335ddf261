// Names a double by its IEEE-754 bits, so a test says exactly which value
// it means.
#pragma once

#include <cstdint>
#include <cstring>

inline double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline std::uint64_t ToBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr std::uint64_t kSmallestSubnormalBits = 0x0000000000000001ull;
constexpr std::uint64_t kLargestSubnormalBits = 0x000FFFFFFFFFFFFFull;
constexpr std::uint64_t kSmallestNormalBits = 0x0010000000000000ull;
constexpr std::uint64_t kLargestFiniteBits = 0x7FEFFFFFFFFFFFFFull;
constexpr std::uint64_t kSignBit = 0x8000000000000000ull;
