// Why a run of the converter failed, and the exit status that tells a script.
//
// The failures follow the BSD sysexits convention that shells and build
// tools already know: 64 for a wrong command line, 65 for bad data, and the
// file-system failures next to them. 1 is no failure: the table converted
// and the check found a row above its allowables, as diff says 1 when the
// files differ.
#pragma once

#include <stdexcept>
#include <string>

enum class ExitStatus : int {
    kSuccess = 0,
    kExceeds = 1,        // converted, and some row exceeds its allowables
    kUsage = 64,         // the command line: the usage lines follow the message
    kData = 65,          // the table: a bad number, a missing column, no angle
    kNoInput = 66,       // the input file cannot be opened
    kInternal = 70,      // an unexpected failure, out of memory in practice
    kCannotCreate = 73,  // no file can be created beside the output file
    kIoError = 74,       // reading or writing failed part-way
};

// Thrown wherever a run cannot go on; main() prints the message on standard
// error and ends with the status. The message is complete, file and line
// included, but without the program name.
class ConverterError : public std::runtime_error {
public:
    ConverterError(ExitStatus status, const std::string& message)
        : std::runtime_error(message), status_(status), message_(message) {}

    ExitStatus status() const { return status_; }

    // The message whole; what() ends at the first NUL byte of a quoted field.
    const std::string& message() const { return message_; }

private:
    ExitStatus status_;
    std::string message_;
};
