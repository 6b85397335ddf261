#include "report/report_run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>

#include "output/output_place.h"
#include "report/sha256.h"
#include "system/file_error.h"
#include "system/platform_files.h"
#include "system/system_reason.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// SOURCE_DATE_EPOCH's seconds, when it holds only digits, up to the end of
// the year 9999.
std::optional<std::uint64_t> SourceDateEpoch() {
    constexpr std::uint64_t kLatest = 253402300799;
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0') return std::nullopt;
    std::uint64_t seconds = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        seconds = seconds * 10 + static_cast<std::uint64_t>(*c - '0');
        if (seconds > kLatest) return std::nullopt;
    }
    return seconds;
}

// The date and time in UTC of `seconds` since 1970, "2027-01-02 05:40 UTC",
// by the proleptic Gregorian calendar: counted here, as the C runtime's
// gmtime on Windows stops at the year 3000 and a 32-bit time_t at 2038.
std::string UtcText(std::uint64_t seconds) {
    // From 0000-03-01, so that a leap day ends its year: eras of 400 years
    // of 146097 days, years of 365 days and a leap day every fourth year
    // but the hundredth, but the four hundredth.
    const std::uint64_t days = seconds / 86400 + 719468;
    const std::uint64_t era = days / 146097;
    const std::uint64_t dayOfEra = days - era * 146097;
    const std::uint64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::uint64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::uint64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::uint64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::uint64_t year = era * 400 + yearOfEra + (month <= 2 ? 1 : 0);
    const std::uint64_t minutes = seconds % 86400 / 60;
    char text[128];  // room for any year that the type holds
    std::snprintf(text, sizeof text, "%04llu-%02llu-%02llu %02llu:%02llu UTC", static_cast<unsigned long long>(year),
                  static_cast<unsigned long long>(month), static_cast<unsigned long long>(day),
                  static_cast<unsigned long long>(minutes / 60), static_cast<unsigned long long>(minutes % 60));
    return text;
}

// Whether `argument` is safe for the shell as it is.
bool IsPlain(const std::string& argument) {
    if (argument.empty()) return false;
    for (const char c : argument) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view("-_.,/=:+@%").find(c) != std::string_view::npos;
        if (!plain) return false;
    }
    return true;
}

}  // namespace

std::string RunDate() {
    if (const std::optional<std::uint64_t> seconds = SourceDateEpoch()) return UtcText(*seconds);
    const std::time_t now = std::time(nullptr);
    return UtcText(now > 0 ? static_cast<std::uint64_t>(now) : 0);
}

ReportInput DescribeInput(const std::string& role, const std::string& path, const std::string& name) {
    ReportInput input{role, name, std::nullopt, {}};
    if (path == "-") return input;
    // A pipe, FIFO or device gave its bytes once: opened again it would
    // give others, or wait for a writer.
    const OutputPlace place = LocateOutput(path);
    if (place.kind != OutputPlace::Kind::kReplace || !place.exists) {
        input.once = true;
        return input;
    }
    const std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path));
    if (!file) throw FileError(FileFailure::kReadWrite, name + ": cannot read again: " + SystemReason(errno));
    Sha256 sum;
    std::uint64_t size = 0;
    char block[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file.get());
        sum.Update(block, got);
        size += got;
        if (got < sizeof block) break;
    }
    if (std::ferror(file.get())) {
        throw FileError(FileFailure::kReadWrite, name + ": cannot read again: " + SystemReason(errno));
    }
    input.size = size;
    input.sha256 = sum.FinishHex();
    return input;
}

std::string ArgumentsText(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty()) text += ' ';
        if (IsPlain(argument)) {
            text += argument;
            continue;
        }
        text += '\'';
        for (const char c : argument) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += '\'';
    }
    return text;
}
