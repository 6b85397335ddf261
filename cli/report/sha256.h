// SHA-256 (FIPS 180-4), for the sums of the input tables on the check
// report. The mingw build links no crypto library, and a sum of a few
// tables needs none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Sha256 {
public:
    Sha256();
    void Update(const void* data, std::size_t size);
    // The sum of everything updated, in lower-case hexadecimal; the object
    // is spent afterwards.
    std::string FinishHex();

private:
    void Compress(const unsigned char* block);

    std::array<std::uint32_t, 8> state_;
    std::array<unsigned char, 64> block_{};
    std::size_t held_ = 0;      // bytes in block_
    std::uint64_t length_ = 0;  // bytes updated in all
};

// The sum of `text`, in hexadecimal.
std::string Sha256Hex(std::string_view text);
