/*
 * Opens the stream a result is written to and, for a file, puts the finished result in place. The
 * constructor chooses between standard output, a direct stream and a temporary file; an empty
 * temporaryPath_ marks the first two afterwards. Commit closes and renames, while the destructor
 * discards a temporary file that was not committed. The path registered for interrupt cleanup is
 * kept in step with temporaryPath_.
 */
#include "output_target.h"

#include <cerrno>
#include <string>

#include "converter_error.h"
#include "interrupt_cleanup.h"
#include "output_place.h"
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
    const OutputPlace place = LocateOutput(path);
    if (place.kind == OutputPlace::Kind::kDirectory) {
        throw ConverterError(ExitStatus::kCannotCreate, path + ": cannot write: is a directory");
    }
    if (place.kind == OutputPlace::Kind::kStraight) {
        stream_ = OpenForWriting(place.file);
        if (stream_ == nullptr) {
            throw ConverterError(ExitStatus::kCannotCreate, path + ": cannot open for writing: " + SystemReason(errno));
        }
        return;
    }

    file_ = place.file;
    const std::string stem = file_ + "." + std::to_string(ProcessNumber());
    // Starts as EEXIST so that the loop is entered; any other error ends it at once, since another
    // name would not help.
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && stream_ == nullptr && error == EEXIST; ++attempt) {
        // For out.csv and process 4321 the names are out.csv.4321.tmp, then out.csv.4321-1.tmp, up
        // to out.csv.4321-99.tmp.
        const std::string candidate = stem + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".tmp";
        // Held from creation to registration, so that an interrupt cannot fall between them and
        // leave the file behind.
        const InterruptsHeld held;
        stream_ = CreateNewFile(candidate, file_);
        error = errno;
        if (stream_ != nullptr) {
            temporaryPath_ = candidate;
            SetInterruptCleanup(temporaryPath_);
        }
    }
    if (stream_ == nullptr) {
        throw ConverterError(ExitStatus::kCannotCreate,
                             path + ": cannot create a file beside it: " + SystemReason(error));
    }
}

OutputTarget::~OutputTarget() {
    // After Commit the stream is null, so nothing is closed or removed twice.
    if (stream_ == nullptr || stream_ == stdout) return;
    std::fclose(stream_);
    if (temporaryPath_.empty()) return;
    const InterruptsHeld held;
    RemoveFile(temporaryPath_);
    SetInterruptCleanup({});
}

void OutputTarget::Commit() {
    if (stream_ == stdout) return;
    const bool closed = std::fclose(stream_) == 0;
    // Saved at once, because later calls may change errno.
    const int error = errno;
    // Cleared before any throw below, since the destructor would otherwise close the stream again.
    stream_ = nullptr;
    if (temporaryPath_.empty()) {
        if (!closed) throw ConverterError(ExitStatus::kIoError, name_ + ": cannot write: " + SystemReason(error));
        return;
    }
    const InterruptsHeld held;
    // Closing writes the last buffered bytes, so a failed close must not lead to a rename: the old
    // file stays and the incomplete one is removed.
    const bool renamed = closed && RenameReplacing(temporaryPath_, file_);
    if (!renamed) RemoveFile(temporaryPath_);
    temporaryPath_.clear();
    SetInterruptCleanup({});
    if (!renamed) throw ConverterError(ExitStatus::kIoError, name_ + ": cannot write");
}
