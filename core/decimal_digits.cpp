#include "decimal_digits.h"

#include <array>
#include <cmath>

#include "digit_writer.h"
#include "double_bits.h"
#include "precondition.h"
#include "uint128.h"

namespace {

// A finite double as mantissa * 2^exponent with the mantissa an integer.
struct BinaryValue {
    std::uint64_t mantissa;
    int exponent;
};

BinaryValue Decompose(double value) {
    const std::uint64_t bits = DoubleToBits(value);
    const std::uint64_t fraction = bits & kDoubleFractionMask;
    const int biased = BiasedExponentOf(bits);
    if (biased == 0) return {fraction, 1 - kDoubleIntegerBias};  // subnormal or zero
    return {fraction | kDoubleHiddenBit, biased - kDoubleIntegerBias};
}

// Rounds 18 truncated significant digits to 17, halves up (the 18th digit
// decides alone), keeping 10^16 <= digits < 10^17 after a carry.
SeventeenDigits RoundEighteenToSeventeen(std::uint64_t eighteen, int exponent) {
    std::uint64_t digits = eighteen / 10 + (eighteen % 10 >= 5 ? 1 : 0);
    if (digits == Pow10(17)) {
        digits = Pow10(16);
        ++exponent;
    }
    return {digits, exponent};
}

// Holds m * 5^1074 (about 2547 bits) or m * 2^971 (1024 bits): the largest
// integers whose decimal digits are those of a double.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = static_cast<std::uint64_t>(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void ShiftLeft(int bits) {
        for (; bits >= 31; bits -= 31) MultiplyBy(1u << 31);
        if (bits > 0) MultiplyBy(1u << bits);
    }

    bool IsZero() const { return size_ == 0; }

    // Returns the low 64 bits of this >> bits.
    std::uint64_t ShiftedRightLow64(int bits) const {
        const int first = bits / 32, offset = bits % 32;
        const auto limb = [&](int index) -> std::uint64_t { return index < size_ ? limbs_[index] : 0; };
        const std::uint64_t low = limb(first) | (limb(first + 1) << 32);
        if (offset == 0) return low;
        return (low >> offset) | (limb(first + 2) << (64 - offset));
    }

    // Divides in place and returns the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t current = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
        return static_cast<std::uint32_t>(remainder);
    }

private:
    std::array<std::uint32_t, 84> limbs_{};
    int size_ = 0;
};

}  // namespace

SeventeenDigits RoundToSeventeenDigitsSlow(double value) {
    // Step 1: the exact value as an integer N and a count of decimal places:
    // m * 2^e is N = m * 2^e for e >= 0, and N = m * 5^-e with -e decimal
    // places for e < 0, since 2^-e = 5^e * 10^-e.
    const BinaryValue binary = Decompose(value);
    if (binary.mantissa == 0) return {};
    BigUnsigned n(binary.mantissa);
    int decimalPlaces = 0;
    if (binary.exponent >= 0) {
        n.ShiftLeft(binary.exponent);
    } else {
        decimalPlaces = -binary.exponent;
        int fives = decimalPlaces;
        for (; fives >= 13; fives -= 13) n.MultiplyBy(1220703125u);  // 5^13
        for (; fives > 0; --fives) n.MultiplyBy(5u);
    }

    // Step 2: all decimal digits of N, least significant first, nine at a time.
    static constexpr int kMaxDigits = 800;  // 5^1074 * 2^53 has 767 digits
    char reversed[kMaxDigits + 9];
    int count = 0;
    while (!n.IsZero()) {
        std::uint32_t group = n.DivideBy(1000000000u);
        for (int i = 0; i < 9; ++i) {
            reversed[count++] = static_cast<char>(group % 10);
            group /= 10;
        }
    }
    while (reversed[count - 1] == 0) --count;

    // Step 3: the first 18 digits, a digit beyond the expansion counting as 0.
    std::uint64_t eighteen = 0;
    for (int i = 0; i < 18; ++i) {
        const int position = count - 1 - i;
        eighteen = eighteen * 10 + (position >= 0 ? reversed[position] : 0);
    }
    return RoundEighteenToSeventeen(eighteen, count - 1 - decimalPlaces);
}

SeventeenDigits RoundToSeventeenDigits(double value) {
    PARVOLENT_EXPECTS(std::isfinite(value));
    const BinaryValue binary = Decompose(value);
    if (binary.mantissa == 0) return {};

    // Step 1: estimate the decimal exponent E of the first digit. The value
    // lies in [2^k, 2^(k+1)), so E is floor(k log10 2) or one more; 78913 / 2^18
    // is log10 2 to within 8e-7. Step 3 checks the estimate, so its accuracy
    // costs speed, never correctness.
    const int k = binary.exponent + BitLength(binary.mantissa) - 1;
    const int estimate = static_cast<int>((static_cast<long long>(k) * 78913) >> 18);

    // Step 2: the 18 leading digits, truncated, are floor(v * 10^s) for
    // s = 17 - E.
    const int scale = 17 - estimate;
    std::uint64_t eighteen;
    if (scale < 0) {
        // From 1e17 up v = m * 2^e is an integer N and the digits are
        // floor(N / 10^k) = floor(floor(N / 2^k) / 5^k) for k = -s: a
        // shift, then divisions by 5^13 and a smaller power of five.
        const int places = -scale;
        const int twos = binary.exponent - places;
        BigUnsigned shifted(twos >= 0 ? binary.mantissa : binary.mantissa >> -twos);
        if (twos > 0) shifted.ShiftLeft(twos);
        int fives = places;
        for (; fives >= 13; fives -= 13) shifted.DivideBy(1220703125u);  // 5^13
        if (fives > 0) shifted.DivideBy(static_cast<std::uint32_t>(Pow10(fives) >> fives));
        eighteen = shifted.ShiftedRightLow64(0);
    } else if (binary.exponent <= 0 && binary.exponent >= -127 && scale <= 22) {
        // m < 2^53 and 10^22 < 2^73.1 keep m * 10^s below 2^127, and the
        // quotient by 2^-e below 10^19 < 2^64.
        UInt128 scaled = Multiply64(binary.mantissa, Pow10(scale < 19 ? scale : 19));
        if (scale > 19) scaled = MultiplySmall(scaled, static_cast<std::uint32_t>(Pow10(scale - 19)));
        eighteen = ShiftRightTo64(scaled, static_cast<unsigned>(-binary.exponent));
    } else {
        // m * 2^e * 10^s = m * 5^s * 2^(e + s): a product and a shift, no
        // division, whatever the binary exponent.
        BigUnsigned scaled(binary.mantissa);
        int fives = scale;
        for (; fives >= 13; fives -= 13) scaled.MultiplyBy(1220703125u);  // 5^13
        for (; fives > 0; --fives) scaled.MultiplyBy(5u);
        const int twos = binary.exponent + scale;
        if (twos >= 0) {
            scaled.ShiftLeft(twos);
            eighteen = scaled.ShiftedRightLow64(0);
        } else {
            eighteen = scaled.ShiftedRightLow64(-twos);
        }
    }

    // Step 3: if the estimate was one low there are 19 digits; dropping the
    // last gives the floor of the value scaled by 10^(s-1), the 18 we want.
    int exponent = estimate;
    if (eighteen >= Pow10(18)) {
        eighteen /= 10;
        ++exponent;
    }
    if (eighteen < Pow10(17) || eighteen >= Pow10(18)) return RoundToSeventeenDigitsSlow(value);
    return RoundEighteenToSeventeen(eighteen, exponent);
}
