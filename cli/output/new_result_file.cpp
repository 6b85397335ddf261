#include "output/new_result_file.h"

#include <cerrno>

#include "output/interrupt_cleanup.h"
#include "output/output_files.h"
#include "system/file_error.h"
#include "system/platform_files.h"
#include "system/system_reason.h"

std::string FileNameOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string ResultPath(const std::string& tablePath, int number, const ResultName& naming) {
    const std::size_t nameStart = tablePath.size() - FileNameOf(tablePath).size();
    std::size_t dot = tablePath.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) dot = tablePath.size();
    std::string path = tablePath.substr(0, dot) + std::string(naming.suffix);
    if (number > 1) path += " (" + std::to_string(number) + ")";
    return path + (naming.extension.empty() ? tablePath.substr(dot) : std::string(naming.extension));
}

NewResultFile::NewResultFile(const std::string& tablePath, const ResultName& naming) {
    int error = EEXIST;
    for (int number = 1; number <= kResultNames && error == EEXIST; ++number) {
        const std::string candidate = ResultPath(tablePath, number, naming);
        const InterruptsHeld held;
        stream_ = CreatePrivateFile(candidate);
        error = errno;
        if (stream_ != nullptr) {
            // The result is the engineer's file like the table beside it.
            TakeModeAndOwner(stream_, tablePath);
            path_ = candidate;
            SetInterruptCleanup(path_);
            return;
        }
    }
    const std::string first = FileNameOf(ResultPath(tablePath, 1, naming));
    if (error == EEXIST) {
        throw FileError(FileFailure::kCreate, first + " and the names up to " +
                                                  FileNameOf(ResultPath(tablePath, kResultNames, naming)) +
                                                  " are taken; move older results away");
    }
    throw FileError(FileFailure::kCreate, first + ": cannot create: " + SystemReason(error));
}

NewResultFile::~NewResultFile() {
    if (stream_ == nullptr) return;
    std::fclose(stream_);
    const InterruptsHeld held;
    RemoveFile(path_);
    SetInterruptCleanup({});
}

void NewResultFile::Commit() {
    // On the disk before it is reported as written.
    bool written = SyncToDisk(stream_);
    int error = errno;
    if (std::fclose(stream_) != 0 && written) {
        written = false;
        error = errno;
    }
    stream_ = nullptr;
    const InterruptsHeld held;
    if (!written) RemoveFile(path_);
    SetInterruptCleanup({});
    if (!written) throw FileError(FileFailure::kReadWrite, name() + ": cannot write: " + SystemReason(error));
}
