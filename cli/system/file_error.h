// A file that could not be created, read or written, in words: its name,
// what failed and the system's reason. The program turns it into its exit
// status.
#pragma once

#include <stdexcept>
#include <string>

enum class FileFailure {
    kCreate,     // no file could be created where the result goes
    kReadWrite,  // reading or writing failed part-way
};

class FileError : public std::runtime_error {
public:
    FileError(FileFailure failure, const std::string& message)
        : std::runtime_error(message), failure_(failure), message_(message) {}

    FileFailure failure() const { return failure_; }
    // The message whole, the file's name included; what() ends at a NUL.
    const std::string& message() const { return message_; }

private:
    FileFailure failure_;
    std::string message_;
};
