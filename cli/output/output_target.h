// Where the converter's result goes: standard output, or the place that
// --output names (see output_place.h).
//
// A file is written through a private temporary file beside it (beside a
// link's final target), which Commit() flushes to the disk, gives the
// file's mode and owner and renames over it. A run that fails, throws
// before Commit() or is interrupted removes the temporary file and leaves
// the old file as it was. A descriptor, a device, a FIFO and the like are
// written into directly, so a failed run may have written part of the
// result there.
#pragma once

#include <cstdio>
#include <string>

class OutputTarget {
public:
    // Standard output for an empty path or "-", otherwise what `path` leads to. Throws
    // FileError (kCreate) when the place cannot be written,
    // before anything is read: a directory, a loop of links, a file the
    // running user may not write, a descriptor not open for writing.
    explicit OutputTarget(const std::string& path);
    ~OutputTarget();

    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    std::FILE* stream() const { return stream_; }

    // The name for messages: the path as given, or "<stdout>".
    const std::string& name() const { return name_; }

    // True when the stream is the place itself (standard output, a
    // descriptor, a device, a FIFO), which holds whatever was written
    // before a failure.
    bool writesStraight() const { return !replaces_; }

    // Throws FileError (kCreate) when the result would be
    // written straight into `input`, the table about to be read: the rows
    // written would be read again, or the table overwritten while read. A
    // file replaced through the temporary file may be the input.
    void RefuseToWriteInto(std::FILE* input) const;

    // Throws FileError (kCreate) when the result would replace or be
    // written into `table`, a table read whole before any result is
    // written, which `role` names in the message ("the --angles table"):
    // its own result would take its place. The same file counts however it
    // is reached (output_files.h: IsFileAt).
    void RefuseToReplace(std::FILE* table, const std::string& role) const;

    // Closes the stream and, for a file, puts the temporary file in its
    // place. The caller has flushed everything; throws FileError
    // (kReadWrite) on failure, saying whether the old file is unchanged.
    void Commit();

private:
    void CreateTemporaryFile();

    std::string name_;
    bool replaces_ = false;      // written through a temporary file
    std::string file_;           // the file to replace: the path, or a link's final target
    bool fileExisted_ = false;   // a file was there when the run began
    std::string temporaryPath_;  // empty once renamed or removed
    std::FILE* stream_ = nullptr;
};
