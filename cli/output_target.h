// Where the converter's result goes: standard output, or the place that
// --output names (see output_place.h).
//
// A file is written through a temporary file beside it (beside a link's
// final target), renamed over it by Commit(). A run that fails, throws
// before Commit() or is interrupted removes the temporary file and leaves
// the old file as it was. A device, a FIFO and the like are written into
// directly, so a failed run may have written part of the result there.
#pragma once

#include <cstdio>
#include <string>

class OutputTarget {
public:
    // Standard output for an empty path or "-", otherwise what `path`
    // leads to. Throws ConverterError (kCannotCreate) when nothing can be
    // opened or created there.
    explicit OutputTarget(const std::string& path);
    ~OutputTarget();

    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    std::FILE* stream() const { return stream_; }

    // The name for messages: the path as given, or "<stdout>".
    const std::string& name() const { return name_; }

    // True when the stream is the place itself (standard output, a device,
    // a FIFO), which holds whatever was written before a failure.
    bool writesStraight() const { return temporaryPath_.empty(); }

    // Closes the stream and, for a file, renames the temporary file over
    // it. The caller has flushed everything; throws ConverterError
    // (kIoError) on failure.
    void Commit();

private:
    std::string name_;
    std::string file_;           // the file to replace: the path, or a link's final target
    std::string temporaryPath_;  // empty when writing straight
    std::FILE* stream_ = nullptr;
};
