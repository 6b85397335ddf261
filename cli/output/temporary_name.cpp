#include "output/temporary_name.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace {

constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int kRandomLetters = 10;  // 36^10, about 2^51 names

std::mt19937_64& Generator() {
    static std::mt19937_64 generator = [] {
        // The clock as well: a random_device that cannot be opened throws,
        // and a name taken is only a retry.
        std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        try {
            std::random_device device;
            seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
        } catch (const std::exception&) {
        }
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

std::string TemporaryFileName() {
    std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof kAlphabet) - 2);
    std::string name = "parvolent-";
    for (int i = 0; i < kRandomLetters; ++i) name += kAlphabet[letter(Generator())];
    return name + ".tmp";
}
