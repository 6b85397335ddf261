#include "output_target.h"

#include <cerrno>
#include <string>

#include "converter_error.h"
#include "platform_files.h"
#include "system_reason.h"

namespace {

// Tries a few names in case an earlier run with the same process number was
// killed and left its temporary file behind.
constexpr int kNameAttempts = 100;

}  // namespace

OutputTarget::OutputTarget(const std::string& path) {
    if (path.empty() || path == "-") {
        name_ = "<stdout>";
        stream_ = stdout;
        return;
    }
    name_ = path;
    const std::string stem = path + "." + std::to_string(ProcessNumber());
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && stream_ == nullptr && error == EEXIST; ++attempt) {
        temporaryPath_ = stem + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".tmp";
        stream_ = CreateNewFile(temporaryPath_, path);
        error = errno;
    }
    if (stream_ == nullptr) {
        temporaryPath_.clear();
        throw ConverterError(ExitStatus::kCannotCreate,
                             path + ": cannot create a file beside it: " + SystemReason(error));
    }
}

OutputTarget::~OutputTarget() {
    if (temporaryPath_.empty()) return;
    std::fclose(stream_);
    RemoveFile(temporaryPath_);
}

void OutputTarget::Commit() {
    if (temporaryPath_.empty()) return;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!closed || !RenameReplacing(temporaryPath_, name_)) {
        RemoveFile(temporaryPath_);
        temporaryPath_.clear();
        throw ConverterError(ExitStatus::kIoError, name_ + ": cannot write");
    }
    temporaryPath_.clear();
}
