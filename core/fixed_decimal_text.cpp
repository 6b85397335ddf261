#include "fixed_decimal_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "decimal_digits.h"
#include "digit_writer.h"
#include "precondition.h"

namespace {

// The text with `decimals` known at compile time: the one-decimal result
// text runs for every value of a million-row table, and a run-time count
// cost it a fifth of its speed in the core benchmark.
template <int decimals>
std::size_t WriteWithDecimals(double value, char* out) {
    std::size_t length = 0;

    // Step 1: the sign bit alone decides the sign, so -0 and -0.04 keep it.
    if (std::signbit(value) && !std::isnan(value)) out[length++] = '-';
    if (!std::isfinite(value)) {
        const char* word = std::isnan(value) ? "nan" : "inf";
        std::memcpy(out + length, word, 3);
        return length + 3;
    }

    // Step 2: the magnitude rounded to 17 significant digits D.
    const SeventeenDigits d = RoundToSeventeenDigits(value);

    // Step 3: D in units of the last decimal shown, rounded. `place` is the
    // power of ten of D's last digit. From 1e16 up D is an integer whose
    // digits do not fit the units, so its text is written directly.
    const int place = d.exponent - 16;
    if (place >= 0) {
        length += WriteDecimal(d.digits, out + length);
        std::memset(out + length, '0', static_cast<std::size_t>(place));
        length += static_cast<std::size_t>(place);
        out[length++] = '.';
        std::memset(out + length, '0', static_cast<std::size_t>(decimals));
        return length + static_cast<std::size_t>(decimals);
    }
    std::uint64_t units;
    if (place >= -decimals) {
        // No digit of D lies below the last shown; D < 10^17 and at most
        // two factors of ten keep the units below 10^19 < 2^64.
        units = d.digits * Pow10(place + decimals);
    } else if (d.exponent < -decimals - 1) {
        // D lies below the first digit that could round up.
        units = 0;
    } else {
        // 1 <= dropped <= 17: digits of D below the last one shown.
        const int dropped = -decimals - place;
        const std::uint64_t unit = Pow10(dropped);
        units = d.digits / unit + ((d.digits / (unit / 10)) % 10 >= 5 ? 1 : 0);
    }

    // Step 4: integer part, full stop, the decimals with their zeros.
    const std::uint64_t scale = Pow10(decimals);
    length += WriteDecimal(units / scale, out + length);
    out[length++] = '.';
    std::uint64_t fraction = units % scale;
    for (int i = decimals - 1; i >= 0; --i) {
        out[length + static_cast<std::size_t>(i)] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return length + static_cast<std::size_t>(decimals);
}

}  // namespace

std::size_t WriteFixedDecimalText(double value, int decimals, char* out) {
    PARVOLENT_EXPECTS(decimals >= 1 && decimals <= 3);
    switch (decimals) {
    case 1:
        return WriteWithDecimals<1>(value, out);
    case 2:
        return WriteWithDecimals<2>(value, out);
    default:
        return WriteWithDecimals<3>(value, out);
    }
}
