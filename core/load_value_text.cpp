#include "load_value_text.h"

#include <cmath>
#include <cstring>

#include "decimal_digits.h"
#include "digit_writer.h"

namespace {

constexpr std::size_t kMinimumWidth = 9;

std::size_t PadToMinimumWidth(char* out, std::size_t length) {
    while (length < kMinimumWidth) out[length++] = ' ';
    return length;
}

}  // namespace

std::size_t WriteLoadValueText(double value, char* out) {
    std::size_t length = 0;

    // Step 1: the sign bit alone decides the sign, so -0 and -0.04 keep it.
    if (std::signbit(value) && !std::isnan(value)) out[length++] = '-';
    if (!std::isfinite(value)) {
        const char* word = std::isnan(value) ? "nan" : "inf";
        std::memcpy(out + length, word, 3);
        return PadToMinimumWidth(out, length + 3);
    }

    // Step 2: the magnitude rounded to 17 significant digits D.
    const SeventeenDigits d = RoundToSeventeenDigits(value);

    // Step 3: one decimal, D's second decimal digit deciding alone. `place`
    // is the power of ten of D's last digit; D has no second decimal digit
    // when place >= -1, and it is 0 when D lies below 0.01.
    const int place = d.exponent - 16;
    if (place >= 0) {
        // From 1e16 up the integer part is D's digits followed by zeros.
        length += WriteDecimal(d.digits, out + length);
        std::memset(out + length, '0', static_cast<std::size_t>(place));
        length += static_cast<std::size_t>(place);
        std::memcpy(out + length, ".0", 2);
        return length + 2;
    }
    std::uint64_t tenths;  // D in tenths, rounded
    if (place == -1) {
        tenths = d.digits;
    } else if (d.exponent < -2) {
        tenths = 0;
    } else {
        const int dropped = -1 - place;  // digits of D below the first decimal
        const std::uint64_t unit = Pow10(dropped);
        tenths = d.digits / unit + ((d.digits / (unit / 10)) % 10 >= 5 ? 1 : 0);
    }

    // Step 4: integer part, full stop, one decimal; step 5: the padding.
    length += WriteDecimal(tenths / 10, out + length);
    out[length++] = '.';
    out[length++] = static_cast<char>('0' + tenths % 10);
    return PadToMinimumWidth(out, length);
}

std::string FormatLoadValue(double value) {
    char buffer[kLoadValueTextCapacity];
    return std::string(buffer, WriteLoadValueText(value, buffer));
}
