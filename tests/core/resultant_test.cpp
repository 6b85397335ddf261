// The resultant and its ratio to an allowable, held against exact
// arithmetic: every double is an integer times a power of two, so the sum
// of three squares and the squares of the doubles around a result are
// exact integers here, and a result is right when the doubles next to it
// bracket the exact square root. Nothing is computed in floating point on
// the reference side.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "bits.h"
#include "resultant.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();

// A non-negative integer of any size, in 32-bit limbs, least significant
// first, without leading zero limbs.
class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value) {
        for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    BigUnsigned Times(const BigUnsigned& other) const {
        BigUnsigned product;
        product.limbs_.assign(limbs_.size() + other.limbs_.size(), 0);
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
                const std::uint64_t sum =
                    static_cast<std::uint64_t>(limbs_[i]) * other.limbs_[j] + product.limbs_[i + j] + carry;
                product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
            }
            product.limbs_[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
        }
        product.Trim();
        return product;
    }

    BigUnsigned Plus(const BigUnsigned& other) const {
        BigUnsigned sum;
        const std::size_t size = std::max(limbs_.size(), other.limbs_.size());
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size; ++i) {
            carry += static_cast<std::uint64_t>(Limb(i)) + other.Limb(i);
            sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
            carry >>= 32;
        }
        if (carry != 0) sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
        return sum;
    }

    BigUnsigned ShiftedLeft(int bits) const {
        if (limbs_.empty()) return *this;
        BigUnsigned shifted;
        shifted.limbs_.assign(static_cast<std::size_t>(bits / 32), 0);
        const int rest = bits % 32;
        std::uint32_t carry = 0;
        for (const std::uint32_t limb : limbs_) {
            shifted.limbs_.push_back(rest == 0 ? limb : (limb << rest) | carry);
            carry = rest == 0 ? 0 : limb >> (32 - rest);
        }
        if (carry != 0) shifted.limbs_.push_back(carry);
        return shifted;
    }

    // -1, 0 or 1 as this is below, equal to or above `other`.
    int Compare(const BigUnsigned& other) const {
        if (limbs_.size() != other.limbs_.size()) return limbs_.size() < other.limbs_.size() ? -1 : 1;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    std::uint32_t Limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// A non-negative dyadic rational, integer * 2^exponent.
struct Dyadic {
    BigUnsigned integer;
    int exponent = 0;
};

// |value| exactly, for a finite value.
Dyadic ExactMagnitude(double value) {
    const std::uint64_t bits = ToBits(value) & ~kSignBit;
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return {BigUnsigned(fraction), -1074};
    return {BigUnsigned(fraction | (1ull << 52)), biased - 1075};
}

// 2^1024, which stands above the largest double where a result overflows.
Dyadic PowerOfTwo1024() { return {BigUnsigned(1), 1024}; }

Dyadic Times(const Dyadic& a, const Dyadic& b) { return {a.integer.Times(b.integer), a.exponent + b.exponent}; }

Dyadic Plus(const Dyadic& a, const Dyadic& b) {
    const int exponent = std::min(a.exponent, b.exponent);
    return {a.integer.ShiftedLeft(a.exponent - exponent).Plus(b.integer.ShiftedLeft(b.exponent - exponent)), exponent};
}

int Compare(const Dyadic& a, const Dyadic& b) {
    const int exponent = std::min(a.exponent, b.exponent);
    return a.integer.ShiftedLeft(a.exponent - exponent).Compare(b.integer.ShiftedLeft(b.exponent - exponent));
}

Dyadic SumOfSquares(double x, double y, double z) {
    const Dyadic a = ExactMagnitude(x), b = ExactMagnitude(y), c = ExactMagnitude(z);
    return Plus(Plus(Times(a, a), Times(b, b)), Times(c, c));
}

// Whether `result` is one of the two doubles around sqrt(sum) / scale, or
// that value itself: the doubles on either side of `result`, times
// `scale` and squared, lie below and above `sum`. 2^1024 stands above the
// largest double, and infinity is right for an exact value above it.
::testing::AssertionResult IsFaithful(double result, const Dyadic& sum, const Dyadic& scale) {
    const auto square = [&](const Dyadic& v) {
        const Dyadic scaled = Times(v, scale);
        return Times(scaled, scaled);
    };
    if (std::isnan(result) || result < 0) return ::testing::AssertionFailure() << "result " << result;
    if (result == kInfinity) {
        if (Compare(square(ExactMagnitude(kLargest)), sum) < 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "infinity for an exact value within the doubles";
    }
    const int here = Compare(square(ExactMagnitude(result)), sum);
    if (here == 0) return ::testing::AssertionSuccess();
    if (here < 0) {
        // The exact value lies above: below the next double up.
        const Dyadic up = result == kLargest ? PowerOfTwo1024() : ExactMagnitude(std::nextafter(result, kInfinity));
        if (Compare(square(up), sum) > 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "exact value above the next double up from " << result;
    }
    if (result == 0) return ::testing::AssertionFailure() << "exact value below 0";
    const Dyadic down = ExactMagnitude(std::nextafter(result, 0.0));
    if (Compare(square(down), sum) < 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exact value below the next double down from " << result;
}

const Dyadic kOne{BigUnsigned(1), 0};

// Components of the kinds that stress the scaling, in turn: independent
// magnitudes anywhere in the doubles, three of about the same size at any
// size (subnormal and near the largest included), and small integers of
// Pythagorean quadruples scaled by a power of two, whose exact resultant is
// a double.
class ComponentSource {
public:
    explicit ComponentSource(std::uint64_t seed) : engine_(seed) {}

    std::array<double, 3> Next() {
        std::array<double, 3> v{};
        switch (kind_++ % 3) {
        case 0:
            for (double& c : v) c = Any(-1074, 1023);
            break;
        case 1: {
            const int exponent = Uniform(-1074, 1023);
            for (double& c : v) c = Any(exponent - 3, exponent);
            break;
        }
        default: {
            // (1, 2, 2, 3), (2, 3, 6, 7), (1, 4, 8, 9), (4, 4, 7, 9), (2, 6, 9, 11)
            static constexpr int kQuadruples[5][3] = {{1, 2, 2}, {2, 3, 6}, {1, 4, 8}, {4, 4, 7}, {2, 6, 9}};
            const int* q = kQuadruples[Uniform(0, 4)];
            const int scale = Uniform(-1074, 1019);
            for (int i = 0; i < 3; ++i) v[i] = Signed(std::ldexp(q[i], scale));
        }
        }
        return v;
    }

    // A double of either sign with a random fraction and a binary exponent
    // from `low` to `high` (below -1022: a subnormal), or zero now and then.
    double Any(int low, int high) {
        if (Uniform(0, 15) == 0) return Signed(0.0);
        const int exponent = std::max(Uniform(low, high), -1075);
        std::uint64_t bits;
        if (exponent <= -1023) {
            bits = (engine_() & ((1ull << 52) - 1)) >> (-1023 - exponent);
            if (bits == 0) bits = 1;
        } else {
            bits = (static_cast<std::uint64_t>(exponent + 1023) << 52) | (engine_() & ((1ull << 52) - 1));
        }
        return Signed(FromBits(bits));
    }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    double Signed(double value) { return engine_() & 1 ? -value : value; }

    std::mt19937_64 engine_;
    unsigned kind_ = 0;
};

struct ResultantCase {
    const char* name;
    double x, y, z;
    double expected;
};

const ResultantCase kResultants[] = {
    {"3-4-5", 3, 4, 0, 5},
    {"signs do not matter", -2, 3, -6, 7},
    {"zeros", 0, -0.0, 0, 0},
    // The plain sum of squares overflows to infinity and underflows to 0.
    {"3-4-5 times 2^665", std::ldexp(3, 665), std::ldexp(4, 665), 0, std::ldexp(5, 665)},
    {"1e-200 alone", 1e-200, 0, 0, 1e-200},
    {"2-3-6 times 2^-570", std::ldexp(2, -570), std::ldexp(3, -570), std::ldexp(6, -570), std::ldexp(7, -570)},
    {"largest alone", kLargest, 0, 0, kLargest},
    {"largest twice", kLargest, kLargest, 0, kInfinity},
    {"7 * 19 * 2^1017", std::ldexp(38, 1017), std::ldexp(57, 1017), std::ldexp(114, 1017), kInfinity},
    {"smallest subnormal", FromBits(1), 0, 0, FromBits(1)},
    // sqrt(3) steps of the smallest subnormal round to 2 steps.
    {"three smallest subnormals", FromBits(1), FromBits(1), FromBits(1), FromBits(2)},
    {"infinity", 1, -kInfinity, 0, kInfinity},
    {"infinity beside NaN", std::nan(""), kInfinity, 0, kInfinity},
};

TEST(Resultant, Table) {
    for (const ResultantCase& c : kResultants) {
        EXPECT_EQ(Resultant(c.x, c.y, c.z), c.expected) << c.name;
    }
    EXPECT_TRUE(std::isnan(Resultant(1, std::nan(""), 0)));
}

TEST(Resultant, BracketedByExactSquaresOnRandomComponents) {
    ComponentSource source(20261215);
    int failures = 0;
    for (int i = 0; i < 30000 && failures < 10; ++i) {
        const std::array<double, 3> v = source.Next();
        const double result = Resultant(v[0], v[1], v[2]);
        const ::testing::AssertionResult right = IsFaithful(result, SumOfSquares(v[0], v[1], v[2]), kOne);
        if (!right) {
            ++failures;
            ADD_FAILURE() << right.message() << " for bits 0x" << std::hex << ToBits(v[0]) << ", 0x" << ToBits(v[1])
                          << ", 0x" << ToBits(v[2]);
        }
    }
}

struct RatioCase {
    const char* name;
    double x, y, z, allowable;
    double expected;
};

const RatioCase kRatios[] = {
    {"3-4-5 against 10", 3, 4, 0, 10, 0.5},
    {"at the allowable", 2, 3, 6, 7, 1},
    // The resultant is a double, the ratio is not: neither is rounded on the way.
    {"1e-200 against 1e-210", 1e-200, 0, 0, 1e-210, 1e-200 / 1e-210},
    // 2, 3, 6 times 19 * 2^1017 give 7 * 19 * 2^1017, beyond the doubles;
    // half of it is within them.
    {"resultant beyond the doubles", std::ldexp(38, 1017), std::ldexp(57, 1017), std::ldexp(114, 1017), 2,
     std::ldexp(133, 1016)},
    // 9 * 2^1020 against 0.75 is 3 * 2^1022: the quotient 3/4 of the scaled
    // 1.125 and 1.5, times 2^1024, lies within the doubles.
    {"within the doubles, scaled by 2^1024", std::ldexp(9, 1020), 0, 0, 0.75, std::ldexp(3, 1022)},
    {"beyond the doubles", kLargest, 0, 0, 0.5, kInfinity},
    {"below the doubles", FromBits(1), 0, 0, 4, 0},
    {"infinity", kInfinity, 0, 0, 1, kInfinity},
};

TEST(ResultantRatio, Table) {
    for (const RatioCase& c : kRatios) {
        EXPECT_EQ(ResultantRatio(c.x, c.y, c.z, c.allowable), c.expected) << c.name;
    }
    EXPECT_TRUE(std::isnan(ResultantRatio(std::nan(""), 0, 0, 1)));
}

TEST(ResultantRatio, BracketedByExactSquaresOnRandomComponents) {
    ComponentSource source(20261216);
    int failures = 0;
    for (int i = 0; i < 30000 && failures < 10; ++i) {
        const std::array<double, 3> v = source.Next();
        // Every other allowable near the largest component, for ratios
        // near 1 at every magnitude.
        const int exponent = std::ilogb(std::fmax(std::fabs(v[0]), std::fmax(std::fabs(v[1]), std::fabs(v[2]))));
        double allowable =
            std::fabs(i % 2 == 0 || exponent < -1074 ? source.Any(-1074, 1023)
                                                     : source.Any(exponent - 2, std::min(exponent + 2, 1023)));
        if (allowable == 0) allowable = 1;
        const double ratio = ResultantRatio(v[0], v[1], v[2], allowable);
        const ::testing::AssertionResult right =
            IsFaithful(ratio, SumOfSquares(v[0], v[1], v[2]), ExactMagnitude(allowable));
        if (!right) {
            ++failures;
            ADD_FAILURE() << right.message() << " for bits 0x" << std::hex << ToBits(v[0]) << ", 0x" << ToBits(v[1])
                          << ", 0x" << ToBits(v[2]) << " against 0x" << ToBits(allowable);
        }
    }
}

}  // namespace
