#include "output/output_target.h"

#include <cerrno>
#include <string>

#include "output/interrupt_cleanup.h"
#include "output/output_files.h"
#include "output/output_place.h"
#include "output/temporary_name.h"
#include "system/file_error.h"
#include "system/system_reason.h"

namespace {

// Random names collide only with a file left by a killed run, or on
// purpose; a few attempts are plenty, and the bound ends a folder that
// refuses every name with EEXIST.
constexpr int kNameAttempts = 100;

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
    throw FileError(FileFailure::kCreate, path + ": " + reason);
}

// `name` in the folder of `file`.
std::string BesideFile(const std::string& file, const std::string& name) {
#if defined(_WIN32)
    const std::size_t slash = file.find_last_of("/\\:");
#else
    const std::size_t slash = file.rfind('/');
#endif
    return slash == std::string::npos ? name : file.substr(0, slash + 1) + name;
}

}  // namespace

OutputTarget::OutputTarget(const std::string& path) {
    if (path.empty() || path == "-") {
        name_ = "<stdout>";
        stream_ = stdout;
        return;
    }
    name_ = path;
    const OutputPlace place = LocateOutput(path);
    switch (place.kind) {
    case OutputPlace::Kind::kDirectory:
        Refuse(path, "cannot write: is a directory");
    case OutputPlace::Kind::kBrokenLink:
        Refuse(path, "cannot write: the link leads nowhere");
    case OutputPlace::Kind::kUnreachable:
        Refuse(path, "cannot write: " + SystemReason(place.error));
    case OutputPlace::Kind::kDescriptor:
        stream_ = OpenDescriptorForWriting(place.descriptor);
        if (stream_ == nullptr) Refuse(path, "cannot open for writing: " + SystemReason(errno));
        return;
    case OutputPlace::Kind::kStraight:
        stream_ = OpenForWritingInto(place.file);
        if (stream_ == nullptr) Refuse(path, "cannot open for writing: " + SystemReason(errno));
        if (IsRegularFile(stream_)) {
            std::fclose(stream_);
            stream_ = nullptr;
            Refuse(path, "cannot write: it leads to a file through another program's descriptor; give the file's name");
        }
        return;
    case OutputPlace::Kind::kReplace:
        break;
    }
    // As the shell's ">" would refuse it, before anything is read.
    if (place.exists) {
        if (const int refusal = WriteRefusal(place.file)) Refuse(path, "cannot write: " + SystemReason(refusal));
    }
    replaces_ = true;
    file_ = place.file;
    fileExisted_ = place.exists;
    CreateTemporaryFile();
}

void OutputTarget::CreateTemporaryFile() {
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && stream_ == nullptr && error == EEXIST; ++attempt) {
        const std::string candidate = BesideFile(file_, TemporaryFileName());
        const InterruptsHeld held;
        stream_ = CreatePrivateFile(candidate);
        error = errno;
        if (stream_ != nullptr) {
            temporaryPath_ = candidate;
            SetInterruptCleanup(temporaryPath_);
        }
    }
    if (stream_ == nullptr) Refuse(name_, "cannot create a file beside it: " + SystemReason(error));
}

OutputTarget::~OutputTarget() {
    if (stream_ == nullptr || stream_ == stdout) return;
    std::fclose(stream_);
    if (temporaryPath_.empty()) return;
    const InterruptsHeld held;
    RemoveFile(temporaryPath_);
    SetInterruptCleanup({});
}

void OutputTarget::RefuseToWriteInto(std::FILE* input) const {
    if (replaces_ || !SameRegularFile(stream_, input)) return;
    Refuse(name_, "cannot write into the input table while reading it; give another output");
}

void OutputTarget::RefuseToReplace(std::FILE* table, const std::string& role) const {
    if (stream_ == stdout) return;
    if (replaces_ ? IsFileAt(table, file_) : SameRegularFile(stream_, table)) {
        Refuse(name_, "cannot write over " + role + ", which the run reads; give another output");
    }
}

void OutputTarget::Commit() {
    if (stream_ == stdout) return;
    std::FILE* const stream = stream_;
    stream_ = nullptr;
    if (!replaces_) {
        if (std::fclose(stream) != 0) {
            throw FileError(FileFailure::kReadWrite, name_ + ": cannot write: " + SystemReason(errno));
        }
        return;
    }

    // Step 1: the result on the disk, with the old file's mode and owner,
    // before its name changes.
    bool written = SyncToDisk(stream);
    int error = written ? 0 : errno;
    TakeModeAndOwner(stream, file_);
    if (std::fclose(stream) != 0 && written) {
        written = false;
        error = errno;
    }

    // Step 2: the rename, or nothing left behind.
    bool renamed = false;
    {
        const InterruptsHeld held;
        if (written) {
            renamed = RenameReplacing(temporaryPath_, file_);
            if (!renamed) error = errno;
        }
        if (!renamed) RemoveFile(temporaryPath_);
        temporaryPath_.clear();
        SetInterruptCleanup({});
    }
    if (renamed) return;
    const std::string unchanged = fileExisted_ ? name_ + " is unchanged" : name_ + " was not created";
    const std::string what = written ? "cannot put the result in its place: " : "cannot write: ";
    throw FileError(FileFailure::kReadWrite, name_ + ": " + what + SystemReason(error) + "; " + unchanged);
}
