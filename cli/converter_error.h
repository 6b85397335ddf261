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

#include "table/data_error.h"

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

// Thrown wherever the program cannot go on; main() prints the message on
// standard error and ends with the status. The message is complete, file and
// line included, but without the program name. The layers below throw their
// own errors (table/data_error.h, system/file_error.h), which
// RethrowAsConverterError turns into this one.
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

// A wrong command line: the message, then the usage lines.
[[noreturn]] inline void FailUsage(const std::string& reason) { throw ConverterError(ExitStatus::kUsage, reason); }

// The words of a hint that names an option: "use --decimal , for a decimal
// comma", "and no --angle"; empty for none.
std::string HintText(DataHint hint);

// A problem's message followed by its hint, if any.
std::string WithHint(const DataProblem& problem);

// Called in a catch handler: throws the error being handled as a
// ConverterError when a layer below threw it (a data error, a decimal mark
// that is the delimiter, a file that cannot be created, read or written),
// and as it is otherwise.
[[noreturn]] void RethrowAsConverterError();

// Returns what `work` returns; its failures leave as ConverterErrors, as
// RethrowAsConverterError says.
template <typename Work>
decltype(auto) WithConverterErrors(Work&& work) {
    try {
        return work();
    } catch (...) {
        RethrowAsConverterError();
    }
}
