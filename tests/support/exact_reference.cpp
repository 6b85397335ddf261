#include "exact_reference.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Splits "d.ddd...e±N" into its digits and exponent.
TruncatedDigits SplitScientific(const char* text, int keep) {
    TruncatedDigits result;
    const char* e = std::strchr(text, 'e');
    for (const char* p = text; p < e && static_cast<int>(result.digits.size()) < keep; ++p) {
        if (*p >= '0' && *p <= '9') result.digits += *p;
    }
    result.exponent = std::atoi(e + 1);
    return result;
}

// Adds one unit in the last place of a digit string; returns true when the
// carry ran out of the first digit (the string then reads 1000...).
bool IncrementLast(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return true;
}

// Rounds `digits` to `keep` digits, the next digit alone deciding, halves up.
void RoundDigits(std::string& digits, int& exponent, std::size_t keep) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up && IncrementLast(digits)) ++exponent;
}

}  // namespace

TruncatedDigits ExactLeadingDigits(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return {std::string(18, '0'), 0};
    // 41 correctly rounded digits agree with the exact ones on the first 18
    // unless a carry reached the 18th digit, which leaves digits 19 to 41 all
    // zero. Only then is the whole expansion (at most 767 digits) printed.
    char text[900];
    std::snprintf(text, sizeof text, "%.40e", magnitude);
    TruncatedDigits digits = SplitScientific(text, 41);
    if (digits.digits.find_first_not_of('0', 18) == std::string::npos) {
        std::snprintf(text, sizeof text, "%.800e", magnitude);
        digits = SplitScientific(text, 41);
    }
    digits.digits.resize(18);
    return digits;
}

std::string ReferenceLoadValueText(double value, const TruncatedDigits& exact) {
    std::string text = std::signbit(value) ? "-" : "";
    std::string digits = exact.digits;
    int exponent = exact.exponent;
    RoundDigits(digits, exponent, 17);

    // Write D as a plain decimal with at least two decimals, then look at
    // the second decimal alone.
    std::string integer, fraction;
    if (digits == std::string(17, '0')) {
        integer = "0";
        fraction = "00";
    } else if (exponent >= 0) {
        std::string all = digits;
        const std::size_t needed = static_cast<std::size_t>(exponent + 3);  // integer part and two decimals
        if (all.size() < needed) all.append(needed - all.size(), '0');
        integer = all.substr(0, static_cast<std::size_t>(exponent + 1));
        fraction = all.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    std::string shown = integer + fraction.substr(0, 1);
    if (fraction[1] >= '5' && IncrementLast(shown)) shown.push_back('0');  // 9.96: "99" became "10", want "100"
    text += shown.substr(0, shown.size() - 1) + "." + shown.back();
    if (text.size() < 9) text.append(9 - text.size(), ' ');
    return text;
}

std::string ReferenceNumberText(double value, const TruncatedDigits& exact) {
    std::string text = std::signbit(value) ? "-" : "";
    if (exact.digits == std::string(18, '0')) return text + "0";
    std::string digits = exact.digits;
    int exponent = exact.exponent;
    RoundDigits(digits, exponent, 17);
    RoundDigits(digits, exponent, 15);
    digits.erase(digits.find_last_not_of('0') + 1);

    if (exponent < -4 || exponent >= 15) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + tail;
    }
    if (exponent < 0) return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t integerDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= integerDigits) return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}
