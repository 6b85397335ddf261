#include "load_ratio.h"

#include <cmath>

#include "decimal_digits.h"
#include "digit_writer.h"
#include "precondition.h"

double LoadRatio(double local, double allowable) {
    PARVOLENT_EXPECTS(allowable > 0 && std::isfinite(allowable));
    return std::fabs(local) / allowable;
}

bool RatioExceeds(double ratio) { return !(ratio <= 1.0); }

std::size_t WriteRatioText(double ratio, char* out) { return WriteFixedDecimalText(ratio, 2, out); }

std::string FormatRatio(double ratio) {
    char buffer[kRatioTextCapacity];
    return std::string(buffer, WriteRatioText(ratio, buffer));
}

std::string FormatRatioApartFromOne(double ratio) {
    std::string text = FormatRatio(ratio);
    if (!(ratio > 1.0) || text != "1.00") return text;
    // Step 1: the 17 digits of a ratio from 1 to below 1.005, 1 and 16
    // decimals; the first decimal that is not 0. One exists: the ratio is
    // at least 1 + 2^-52, whose 17 digits end in 2.
    const SeventeenDigits seventeen = RoundToSeventeenDigits(ratio);
    const std::string digits = std::to_string(seventeen.digits);
    const std::size_t first = digits.find_first_not_of('0', 1);

    // Step 2: the decimals up to it, rounded by the digit after it.
    std::uint64_t kept = seventeen.digits / Pow10(16 - static_cast<int>(first));
    if (first + 1 < digits.size() && digits[first + 1] >= '5') ++kept;
    const std::string keptDigits = std::to_string(kept);
    text = keptDigits.substr(0, 1) + "." + keptDigits.substr(1);
    // A carry leaves zeros at the end, which say nothing.
    while (text.back() == '0') text.pop_back();
    return text;
}
