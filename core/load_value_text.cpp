#include "load_value_text.h"

#include <cstdint>

#include "digit_writer.h"
#include "double_bits.h"
#include "fixed_decimal_text.h"
#include "uint128.h"

static_assert(kLoadValueTextCapacity >= kFixedDecimalTextCapacity, "a load value text is a fixed-decimal text");

namespace {

constexpr std::size_t kMinimumWidth = 9;

// Finds the text's tenths of |value| below 1e15 without the 17 digits, from
// an exact 64-bit split; returns false from 1e15 up, where the 17-digit
// path writes the text.
//
// The text depends on D, |value| rounded to 17 significant digits, only
// through H = floor(D * 100). Rounding at a place below the hundredths
// leaves H at I = floor(|value| * 100) unless it rounds up to I + 1 itself:
// when every digit from the third decimal down to the 17th significant one
// is a nine and the rest is at least half a unit of the 17th. With |value|
// = m / 2^s, |value| * 100 = I + R / 2^s exactly, and the 17th digit's unit
// scaled by 100 is 10^(L - 16), L the decimal exponent of I; the carry
// comes when 2^s - R <= 10^(L - 16) / 2 * 2^s.
bool TryFastTenths(double value, std::uint64_t* tenths) {
    const std::uint64_t bits = DoubleToBits(value);
    const int biased = BiasedExponentOf(bits);
    // Zero, subnormals, and normal values below 2^53 * 2^-64 = 2^-11, far
    // below the 0.005 that could show anything but 0.0.
    if (biased < kDoubleIntegerBias - 63) {
        *tenths = 0;
        return true;
    }
    // From 2^52 up every double is an integer of 16 or more digits: the
    // exact path writes those.
    if (biased >= kDoubleIntegerBias) return false;

    // m < 2^53 keeps m * 100 below 2^60; 1 <= s <= 63.
    const std::uint64_t mantissa = (bits & kDoubleFractionMask) | kDoubleHiddenBit;
    const unsigned s = static_cast<unsigned>(kDoubleIntegerBias - biased);
    const std::uint64_t scaled = mantissa * 100;
    const std::uint64_t integer = scaled >> s;
    const std::uint64_t one = 1ull << s;
    const std::uint64_t remainder = scaled & (one - 1);
    if (integer == 0) {  // below 0.01, even where D reaches 0.01
        *tenths = 0;
        return true;
    }
    if (integer >= Pow10(17)) return false;  // 1e15 and more

    // Below 10^7 hundredths (L <= 6), a carry needs 2^s - R <= 2^s / (2 *
    // 10^10), which is below 2^(s - 34); there s >= 36, as m >= 2^52 makes
    // I >= 2^(52 - s) * 100. Nearly every such value is farther from I + 1,
    // and is settled by this one shift.
    if (integer < Pow10(7) && ((one - remainder) >> (s - 34)) != 0) {
        *tenths = (integer + 5) / 10;
        return true;
    }

    // The carry test, 2 (2^s - R) 10^(16 - L) <= 2^s, in 128 bits: the
    // factors are below 2^63 and 2 * 10^16 < 2^55. I + 1 is a multiple of
    // the unit 10^(L - 16) <= 1, and |value| * 100 lies within half a unit
    // below it, so D * 100 rounds to exactly I + 1; a tie rounds up too.
    const UInt128 product = Multiply64(one - remainder, 2 * Pow10(17 - DecimalDigitCount(integer)));
    const std::uint64_t hundredths = integer + (product.high == 0 && product.low <= one ? 1 : 0);
    *tenths = (hundredths + 5) / 10;
    return true;
}

// Writes the integer part, the full stop and one decimal of `tenths` at
// out + length; returns the new length. The digits are written as one
// integer, and the last one moved behind the full stop. `out` has room for
// a whole load value text, far more than the eight bytes that magnitudes
// below ten million take at once.
std::size_t WriteTenths(std::uint64_t tenths, char* out, std::size_t length) {
    if (tenths < 10) {
        out[length++] = '0';
        out[length++] = '.';
        out[length++] = static_cast<char>('0' + tenths);
        return length;
    }
    length += tenths < 100000000 ? WriteEightDigitsOrFewer(static_cast<std::uint32_t>(tenths), out + length)
                                 : WriteDecimal(tenths, out + length);
    out[length] = out[length - 1];
    out[length - 1] = '.';
    return length + 1;
}

}  // namespace

std::size_t WriteUnpaddedLoadValueText(double value, char* out) {
    // Step 1: magnitudes below 1e15 need no 17 digits. Infinities and
    // not-a-number never take this path.
    std::uint64_t tenths;  // D in tenths, rounded
    if (TryFastTenths(value, &tenths)) {
        // The sign bit alone decides the sign, so -0 and -0.04 keep it. The
        // minus is stored in any case and kept for a negative value only:
        // the sign of a load is anybody's guess, and a branch on it would
        // go the wrong way half the time.
        out[0] = '-';
        return WriteTenths(tenths, out, static_cast<std::size_t>(SignBitOf(DoubleToBits(value))));
    }

    // Step 2: every other value through the 17 significant digits.
    return WriteFixedDecimalText(value, 1, out);
}

std::size_t WriteLoadValueText(double value, char* out) {
    // The padding to nine characters, which only texts of short values need.
    std::size_t length = WriteUnpaddedLoadValueText(value, out);
    while (length < kMinimumWidth) out[length++] = ' ';
    return length;
}

std::string FormatLoadValue(double value) {
    char buffer[kLoadValueTextCapacity];
    return std::string(buffer, WriteLoadValueText(value, buffer));
}
