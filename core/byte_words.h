// Eight bytes of text as one 64-bit word, the first byte in the lowest bits
// whatever the machine's byte order, for the code that looks at eight
// characters at once. On little-endian machines compilers make each of
// these one load or one store.
#pragma once

#include <cstdint>
#include <cstring>

// The eight bytes at `p`.
inline std::uint64_t LoadEightBytes(const char* p) {
    unsigned char bytes[8];
    std::memcpy(bytes, p, sizeof bytes);
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | bytes[i];
    return word;
}

// Stores `word` as eight bytes at `p`.
inline void StoreEightBytes(std::uint64_t word, char* p) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(word >> (8 * i));
    std::memcpy(p, bytes, sizeof bytes);
}

// Each byte of `word` that equals `byte` has its high bit set in the
// result, and no other bit is set. Exact for every byte, with no carry
// from one byte into the next: (x & 0x7F) + 0x7F reaches the high bit for
// every x but 0 and 0x80, and x itself has it for 0x80.
inline std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char byte) {
    constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t difference = word ^ (0x0101010101010101ull * byte);
    return ~(((difference & kLowSeven) + kLowSeven) | difference | kLowSeven);
}
