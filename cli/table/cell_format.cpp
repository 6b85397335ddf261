#include "table/cell_format.h"

#include <cmath>
#include <cstdio>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the text of a bracket ("h", "mm", "$-409", "Red") counts elapsed
// time: one letter, h, m or s, repeated.
bool IsElapsedBracket(std::string_view inside) {
    if (inside.empty()) return false;
    const char first = Lower(inside[0]);
    if (first != 'h' && first != 'm' && first != 's') return false;
    for (const char c : inside) {
        if (Lower(c) != first) return false;
    }
    return true;
}

// The civil date of `days` after 1970-01-01 (H. Hinnant's days-to-civil).
struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};
CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Days from 1970-01-01 to 1899-12-30 and to 1904-01-01.
constexpr std::int64_t kEpoch1900 = -25569;
constexpr std::int64_t kEpoch1904 = -24107;
// The last serial of each system: 9999-12-31.
constexpr double kLastSerial1900 = 2958465;
constexpr double kLastSerial1904 = 2957003;

// The date of day `day` of the 1900 system, whose first 60 days count
// 1900-02-29 and whose day 0 is "1900-01-00", or of the 1904 system.
CivilDate DateOfDay(std::int64_t day, bool date1904) {
    if (date1904) return CivilFromDays(kEpoch1904 + day);
    if (day > 60) return CivilFromDays(kEpoch1900 + day);
    if (day > 31) return {1900, 2, static_cast<unsigned>(day - 31)};
    return {1900, 1, static_cast<unsigned>(day)};
}

}  // namespace

NumberFormatKind BuiltInFormatKind(std::uint32_t id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return NumberFormatKind::kDate;
    if ((id >= 18 && id <= 21) || id == 45 || id == 47) return NumberFormatKind::kTime;
    if (id == 22) return NumberFormatKind::kDateTime;
    if (id == 46) return NumberFormatKind::kElapsed;
    return NumberFormatKind::kNumber;
}

NumberFormatKind FormatCodeKind(std::string_view code) {
    bool date = false;
    bool month = false;
    bool time = false;
    bool elapsed = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = Lower(code[i]);
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) break;
            elapsed = elapsed || IsElapsedBracket(code.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == 'y' || c == 'd') {
            date = true;
        } else if (c == 'm') {
            month = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        }
    }
    if (elapsed) return NumberFormatKind::kElapsed;
    // An m beside an h or an s counts minutes.
    if (month && !time) date = true;
    if (date && time) return NumberFormatKind::kDateTime;
    if (date) return NumberFormatKind::kDate;
    if (time) return NumberFormatKind::kTime;
    return NumberFormatKind::kNumber;
}

std::optional<std::string> SerialText(double serial, NumberFormatKind kind, bool date1904) {
    if (!(serial >= 0) || serial > (date1904 ? kLastSerial1904 : kLastSerial1900) + 1) return std::nullopt;
    // Seconds rounded to the nearest, so that 08:29:59.9999 is 08:30:00 and
    // a time that rounds up to midnight moves to the next day.
    const auto seconds = static_cast<std::int64_t>(std::llround(serial * 86400.0));
    const std::int64_t day = seconds / 86400;
    const std::int64_t ofDay = seconds % 86400;
    char text[48];
    if (kind == NumberFormatKind::kElapsed) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
        return std::string(text);
    }
    const long long hours = ofDay / 3600;
    const long long minutes = ofDay / 60 % 60;
    const long long secs = ofDay % 60;
    if (kind == NumberFormatKind::kTime) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
        return std::string(text);
    }
    if (day > static_cast<std::int64_t>(date1904 ? kLastSerial1904 : kLastSerial1900)) return std::nullopt;
    const CivilDate date = DateOfDay(day, date1904);
    if (kind == NumberFormatKind::kDate) {
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(date.year), date.month, date.day);
    } else {
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(date.year),
                      date.month, date.day, hours, minutes, secs);
    }
    return std::string(text);
}
