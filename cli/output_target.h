// Where the converter's result goes: standard output, or a file that is
// replaced only when the whole run succeeded.
//
// A file result is written to a temporary file beside it (same folder, so
// the final rename cannot cross file systems) and renamed over it by
// Commit(). A run that fails or throws before Commit() removes the
// temporary file and leaves the old file as it was.
#pragma once

#include <cstdio>
#include <string>

class OutputTarget {
public:
    // Standard output for an empty path or "-", otherwise the file `path`.
    // Throws ConverterError (kCannotCreate) when no temporary file can be
    // created beside it.
    explicit OutputTarget(const std::string& path);
    ~OutputTarget();

    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    std::FILE* stream() const { return stream_; }

    // The name for messages: the path as given, or "<stdout>".
    const std::string& name() const { return name_; }

    // Closes the temporary file and renames it over the target. The caller
    // has flushed everything; throws ConverterError (kIoError) on failure.
    void Commit();

private:
    std::string name_;
    std::string temporaryPath_;  // empty for standard output
    std::FILE* stream_ = nullptr;
};
