#include "report/report_run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string_view>

#include "output/file_error.h"
#include "output/output_place.h"
#include "output/platform_files.h"
#include "output/system_reason.h"
#include "report/sha256.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// SOURCE_DATE_EPOCH's seconds, when it holds only digits, up to the end of
// the year 9999 and as far as the system's time_t goes.
std::optional<std::time_t> SourceDateEpoch() {
    constexpr std::uint64_t kLatest = 253402300799;
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0') return std::nullopt;
    std::uint64_t seconds = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        seconds = seconds * 10 + static_cast<std::uint64_t>(*c - '0');
        if (seconds > kLatest) return std::nullopt;
    }
    if (seconds > static_cast<std::uint64_t>(std::numeric_limits<std::time_t>::max())) return std::nullopt;
    return static_cast<std::time_t>(seconds);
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
    const std::time_t seconds = SourceDateEpoch().value_or(std::time(nullptr));
    std::tm utc{};
#if defined(_WIN32)
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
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
