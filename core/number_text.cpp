#include "number_text.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstring>

#include "decimal_digits.h"
#include "digit_writer.h"

namespace {

constexpr int kSignificantDigits = 15;

}  // namespace

std::size_t WriteNumberText(double value, char* out) {
    std::size_t length = 0;
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    if (std::signbit(value)) out[length++] = '-';
    if (std::isinf(value)) {
        std::memcpy(out + length, "inf", 3);
        return length + 3;
    }

    // Step 1: 17 significant digits, then 15, the 16th digit deciding alone.
    const SeventeenDigits d = RoundToSeventeenDigits(value);
    if (d.digits == 0) {
        out[length++] = '0';
        return length;
    }
    std::uint64_t digits = d.digits / 100 + ((d.digits / 10) % 10 >= 5 ? 1 : 0);
    int exponent = d.exponent;
    if (digits == Pow10(kSignificantDigits)) {
        digits = Pow10(kSignificantDigits - 1);
        ++exponent;
    }

    // Step 2: the significant digits without trailing zeros. A 15-digit
    // number has at most 14, so dropping 8, 4, 2 and 1 of them where they
    // are zeros removes every one.
    int count = kSignificantDigits;
    for (int zeros = 8; zeros > 0; zeros /= 2) {
        if (digits % Pow10(zeros) == 0) {
            digits /= Pow10(zeros);
            count -= zeros;
        }
    }
    char significant[kSignificantDigits];
    WriteDecimal(digits, significant);

    // Step 3: the layout of %g: exponent form outside [1e-4, 1e15).
    if (exponent < -4 || exponent >= kSignificantDigits) {
        out[length++] = significant[0];
        if (count > 1) {
            out[length++] = '.';
            std::memcpy(out + length, significant + 1, static_cast<std::size_t>(count - 1));
            length += static_cast<std::size_t>(count - 1);
        }
        out[length++] = 'e';
        out[length++] = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        out[length++] = static_cast<char>('0' + magnitude / 100);
        out[length++] = static_cast<char>('0' + magnitude / 10 % 10);
        out[length++] = static_cast<char>('0' + magnitude % 10);
        return length;
    }
    if (exponent < 0) {
        std::memcpy(out + length, "0.", 2);
        length += 2;
        const std::size_t zeros = static_cast<std::size_t>(-exponent - 1);
        std::memset(out + length, '0', zeros);
        length += zeros;
        std::memcpy(out + length, significant, static_cast<std::size_t>(count));
        return length + static_cast<std::size_t>(count);
    }
    const int integerDigits = exponent + 1;
    if (count <= integerDigits) {
        std::memcpy(out + length, significant, static_cast<std::size_t>(count));
        std::memset(out + length + static_cast<std::size_t>(count), '0',
                    static_cast<std::size_t>(integerDigits - count));
        return length + static_cast<std::size_t>(integerDigits);
    }
    std::memcpy(out + length, significant, static_cast<std::size_t>(integerDigits));
    length += static_cast<std::size_t>(integerDigits);
    out[length++] = '.';
    std::memcpy(out + length, significant + integerDigits, static_cast<std::size_t>(count - integerDigits));
    return length + static_cast<std::size_t>(count - integerDigits);
}

std::string FormatNumberText(double value) {
    char buffer[kNumberTextCapacity];
    return std::string(buffer, WriteNumberText(value, buffer));
}

bool IsLeadingSpace(char32_t c) {
    if (c <= 0xFF) return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0;
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

double ConvertAcceptedNumber(std::string_view accepted, char decimalMark) {
    // fast_float takes no leading plus and rounds correctly to nearest; a
    // magnitude beyond the doubles gives an infinity, one below the
    // subnormals a zero, each with the sign of the text.
    const bool negative = !accepted.empty() && accepted.front() == '-';
    if (!accepted.empty() && (accepted.front() == '+' || negative)) accepted.remove_prefix(1);
    double magnitude = 0.0;
    fast_float::from_chars_advanced(accepted.data(), accepted.data() + accepted.size(), magnitude,
                                    fast_float::parse_options(fast_float::chars_format::general, decimalMark));
    return negative ? -magnitude : magnitude;
}
