// Random doubles of the kinds that stress the digit rules, shared by the
// reference test and the long differential run so both draw alike.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "bits.h"

// Draws the kinds in equal shares, in turn; one seed always gives the same
// sequence.
class DoubleSource {
public:
    explicit DoubleSource(std::uint64_t seed) : engine_(seed) {}

    double Next() {
        switch (kind_++ % 6) {
        case 0:  // any finite double, subnormals included, either sign
            return AnyFinite();
        case 1:  // what engineers type: up to 1e7 with one to three decimals
            return Signed(static_cast<double>(Uniform(0, 10000000000)) / kScales[Uniform(0, 3)]);
        case 2:  // exact quarters and halves up to 2^52: ties for the one decimal
            return Signed(static_cast<double>(Uniform(0, 1ull << 50)) + 0.25 * static_cast<double>(Uniform(0, 3)));
        case 3:  // odd n / 2^j with exactly 18 significant digits, the last an
                 // exact 5: ties for the 17-digit rounding
            return Signed(EighteenDigitTie());
        case 4:  // magnitudes around the shown decimal, 1e-6 to 1e6
            return Signed(std::ldexp(1.0 + static_cast<double>(Uniform(0, (1ull << 52) - 1)) / 4503599627370496.0,
                                     static_cast<int>(Uniform(0, 40)) - 20));
        default:  // short decimals whose 16th digit decides the number text
            return Signed(static_cast<double>(Uniform(0, 999999999999999)) / kScales[Uniform(0, 3)] + 0.5);
        }
    }

private:
    static constexpr double kScales[4] = {1, 10, 100, 1000};

    std::uint64_t Uniform(std::uint64_t low, std::uint64_t high) {
        return std::uniform_int_distribution<std::uint64_t>(low, high)(engine_);
    }
    double Signed(double value) { return Uniform(0, 1) ? -value : value; }
    double AnyFinite() {
        for (;;) {
            const double value = FromBits(engine_());
            if (std::isfinite(value)) return value;
        }
    }
    double EighteenDigitTie() {
        // n * 5^j holds the digits of n / 2^j; pick n so that it has 18.
        const int j = static_cast<int>(Uniform(1, 24));
        const double fives = std::pow(5.0, j);
        const auto low = static_cast<std::uint64_t>(std::ceil(1e17 / fives));
        const auto high = static_cast<std::uint64_t>(std::floor(9.99e17 / fives));
        if (high > (1ull << 53)) return AnyFinite();
        const std::uint64_t n = Uniform(low, high) | 1;
        return std::ldexp(static_cast<double>(n), -j);
    }

    std::mt19937_64 engine_;
    unsigned kind_ = 0;
};
