#include "output/number_cell.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

// Spreadsheets show no more significant digits than this.
constexpr std::size_t kShownDigits = 15;
// Every double reads back from this many.
constexpr std::size_t kDoubleDigits = 17;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitsAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end - at;
}

}  // namespace

std::optional<NumberCell> NumberCellOf(std::string_view text, char decimalMark) {
    // Step 1: the shape, one part after the other.
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;
    const std::size_t integerDigits = DigitsAt(text, at);
    if (integerDigits == 0) return std::nullopt;
    if (integerDigits > 1 && text[at] == '0') return std::nullopt;
    const std::string_view integer = text.substr(at, integerDigits);
    at += integerDigits;
    std::string_view fraction;
    if (at < text.size() && text[at] == decimalMark) {
        const std::size_t fractionDigits = DigitsAt(text, at + 1);
        if (fractionDigits == 0) return std::nullopt;
        fraction = text.substr(at + 1, fractionDigits);
        at += 1 + fractionDigits;
    }
    std::string_view exponent;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        if (integerDigits != 1 || integer[0] == '0') return std::nullopt;  // not one non-zero digit
        std::size_t digitsAt = at + 1;
        if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-')) ++digitsAt;
        const std::size_t exponentDigits = DigitsAt(text, digitsAt);
        if (exponentDigits == 0 || exponentDigits > 3) return std::nullopt;
        exponent = text.substr(at + 1);
        at = digitsAt + exponentDigits;
    }
    if (at != text.size()) return std::nullopt;

    // Step 2: the significant digits, from the first non-zero one.
    std::string digits(integer);
    digits.append(fraction);
    const std::size_t first = digits.find_first_not_of('0');
    std::string value(text);
    if (decimalMark != '.' && !fraction.empty()) value[integer.size() + (negative ? 1 : 0)] = '.';
    NumberCell cell;
    const std::size_t significant = first == std::string::npos ? 0 : digits.size() - first;
    if (significant != 0) {
        // Step 3: the double holds each digit: printed with as many
        // significant digits as the text has (its trailing zeros left
        // out), it gives the same digits back.
        const std::size_t last = digits.find_last_not_of('0');
        const std::string_view kept = std::string_view(digits).substr(first, last + 1 - first);
        if (kept.size() > kDoubleDigits) return std::nullopt;
        double number = 0.0;
        const auto read = std::from_chars(value.data(), value.data() + value.size(), number);
        if (read.ec != std::errc() || read.ptr != value.data() + value.size()) return std::nullopt;
        char printed[40];
        const auto written = std::to_chars(printed, printed + sizeof printed, number, std::chars_format::scientific,
                                           static_cast<int>(kept.size() - 1));
        if (written.ec != std::errc() || written.ptr == printed + sizeof printed) return std::nullopt;
        *written.ptr = '\0';  // for strtol below
        std::string printedDigits;
        const char* p = printed;
        if (*p == '-') ++p;
        for (; p != written.ptr && *p != 'e'; ++p) {
            if (IsDigit(*p)) printedDigits.push_back(*p);
        }
        if (printedDigits != kept) return std::nullopt;
        // The same power of ten: the text's is where its first significant
        // digit stands.
        const long textPower = static_cast<long>(integer.size()) - 1 - static_cast<long>(first) +
                               (exponent.empty() ? 0 : std::strtol(std::string(exponent).c_str(), nullptr, 10));
        if (p == written.ptr || std::strtol(p + 1, nullptr, 10) != textPower) return std::nullopt;
    }

    // Step 4: the format, at most kShownDigits significant digits shown.
    const std::size_t shownDigits = significant > kShownDigits ? significant - kShownDigits : 0;
    const std::size_t shown = fraction.size() > shownDigits ? fraction.size() - shownDigits : 0;
    cell.format = "0";
    if (shown != 0) cell.format += "." + std::string(shown, '0');
    if (!exponent.empty()) cell.format += "E+00";
    cell.value = std::move(value);
    return cell;
}
