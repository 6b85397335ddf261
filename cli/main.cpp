// parvolent-cli: rotates nozzle loads from the global axes into a machine's
// local axes, one load set from the command line or a whole table.
//
// The path through the program: the UTF-8 arguments are read into
// ConverterOptions (command_line), the input is read record by record
// (table/record_reader), converted (loads/table_conversion or
// loads/single_set) into a large buffer (output/output_buffer), which goes
// to standard output, to a file that is replaced only at the end, or
// straight into a descriptor, device or FIFO (output/output_target, opened
// before any input is read). With --allowables, that table is read whole
// first (loads/allowables) and each row checked (loads/load_check); the
// summary goes to standard error at the end, after the count of rows that
// took --angle for want of their key's angle, and the exit status says
// whether a row exceeds. The layers below report data and file errors of
// their own; InProgramTerms turns them into a ConverterError, caught here
// and turned into a message and exit status. On Windows, tables dropped on
// the program in Explorer, and a double-click, go their own way
// (windows/drop_mode).
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "check_report.h"
#include "command_line.h"
#include "converter_error.h"
#include "loads/allowables.h"
#include "loads/angles_by_key.h"
#include "loads/single_set.h"
#include "loads/table_conversion.h"
#include "loads/table_header.h"
#include "output/output_buffer.h"
#include "output/output_target.h"
#include "system/file_error.h"
#include "system/platform_files.h"
#include "system/system_reason.h"
#include "table/column_name.h"
#include "table/keyed_table.h"
#include "table/record_reader.h"
#include "windows/drop_mode.h"

namespace {

// Whole, not as a C string: a message quotes the bad field, which may hold a
// NUL byte.
void PrintMessage(const std::string& message) {
    std::fputs("parvolent-cli: ", stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

// Closes a file opened for reading, but never standard input.
struct InputCloser {
    void operator()(std::FILE* file) const {
        if (file != stdin) std::fclose(file);
    }
};
using InputFile = std::unique_ptr<std::FILE, InputCloser>;

InputFile OpenTable(const std::string& path) {
    if (path == "-") return InputFile(stdin);
    // fopen opens a directory on Linux and fails with "permission denied"
    // on Windows: ask first, for one message on both.
    const int error = IsDirectory(path) ? EISDIR : 0;
    InputFile file(error == 0 ? OpenForReading(path) : nullptr);
    if (!file) {
        throw ConverterError(ExitStatus::kNoInput, path + ": cannot open: " + SystemReason(error != 0 ? error : errno));
    }
    return file;
}

std::string NameInMessages(const std::string& path) { return path == "-" ? "<stdin>" : path; }

// The file of a table that the run reads, none when `path` is empty.
InputFile OpenGivenTable(const std::string& path) { return path.empty() ? nullptr : OpenTable(path); }

// The angles of the --angles table `file`, read whole before the load table.
std::optional<AnglesByKey> ReadAngles(const ConverterOptions& options, std::FILE* file) {
    if (file == nullptr) return std::nullopt;
    KeyedTable table(file, NameInMessages(options.anglesPath), options.keyName, options.decimalMark,
                     AnglesByKey::HeaderTest(options.angleColumn));
    return AnglesByKey(table, options.angleColumn);
}

// The allowables of the --allowables table `file`, read whole before the
// load table. Their angles, if any, must not compete with an --angles table.
std::optional<Allowables> ReadAllowables(const ConverterOptions& options, std::FILE* file,
                                         const std::optional<AnglesByKey>& angles) {
    if (file == nullptr) return std::nullopt;
    KeyedTable table(file, NameInMessages(options.allowablesPath), options.keyName, options.decimalMark,
                     Allowables::HeaderTest(options.angleColumn));
    std::optional<Allowables> allowables(std::in_place, table, options.angleColumn);
    if (angles && allowables->angles()) {
        throw ConverterError(ExitStatus::kUsage,
                             "--angles and the angle column of " + allowables->name() + " both give angles; keep one");
    }
    if (angles && options.keyName.empty() && !EqualIgnoringCase(angles->keyName(), allowables->keyName())) {
        throw ConverterError(ExitStatus::kUsage, "the key columns of --angles (" + angles->keyName() +
                                                     ") and --allowables (" + allowables->keyName() +
                                                     ") differ; name one with --key");
    }
    return allowables;
}

// The tables of a run as messages and the report name them.
std::vector<std::string> TableNames(const ConverterOptions& options) {
    std::vector<std::string> names;
    for (const std::string* path : {&options.tablePath, &options.anglesPath, &options.allowablesPath}) {
        if (!path->empty()) names.push_back(NameInMessages(*path));
    }
    return names;
}

// Converts as `options` say; returns what the run tells at its end.
// `arguments` are the command line's, for the report.
TableReport Convert(const ConverterOptions& options, const std::vector<std::string>& arguments) {
    RefuseReportPlace(options);
    // The output first, then every table opened and held against it: a
    // place that cannot be written is refused before anything is read. The
    // output may be none of the tables read whole, and may be written into
    // directly only where it is not the load table. A failure from here on
    // removes the temporary file, so a missing or bad input leaves no trace
    // of an output file either.
    OutputTarget target(options.outputPath);
    const InputFile anglesFile = OpenGivenTable(options.anglesPath);
    if (anglesFile) target.RefuseToReplace(anglesFile.get(), "the --angles table");
    const InputFile allowablesFile = OpenGivenTable(options.allowablesPath);
    if (allowablesFile) target.RefuseToReplace(allowablesFile.get(), "the --allowables table");
    InputFile input;
    if (options.IsTable()) {
        input = OpenTable(options.tablePath);
        target.RefuseToWriteInto(input.get());
    }
    const std::optional<AnglesByKey> angles = ReadAngles(options, anglesFile.get());
    const std::optional<Allowables> allowables = ReadAllowables(options, allowablesFile.get(), angles);
    OutputBuffer out(target.stream(), target.name());
    TableReport report;
    std::optional<CheckRecord> record;
    if (!options.reportPath.empty()) record.emplace();
    std::optional<ReportRun> run;
    try {
        try {
            InProgramTerms([&] {
                if (options.IsTable()) {
                    RecordReader reader(input.get(), NameInMessages(options.tablePath), RecordReader::kBlockSize,
                                        LoadTableLayout(options));
                    report = ConvertTable(reader, options, angles ? &*angles : nullptr,
                                          allowables ? &*allowables : nullptr, out, record ? &*record : nullptr);
                    // The inputs' sums before the output may replace one.
                    if (record) {
                        run = DescribeRun(options, std::vector<std::string>(arguments.begin() + 1, arguments.end()),
                                          TableNames(options), "--angle", report, allowables ? &*allowables : nullptr);
                    }
                } else {
                    ConvertSingleSet(options, out);
                }
            });
        } catch (const ConverterError&) {
            // Where the output is written straight, the rows before the bad
            // one are valid results: send them, whole, rather than a cut at
            // a buffer boundary.
            if (target.writesStraight()) {
                try {
                    out.Flush();
                } catch (const FileError&) {
                    // The first failure is the one to report.
                }
            }
            throw;
        }
        InProgramTerms([&] {
            out.Flush();
            // The output may replace the input, and Windows renames nothing
            // over a file that is still open.
            input.reset();
            target.Commit();
            // The report once the output is in place: a failure to write it
            // fails the run and leaves the report that was there.
            if (!run) return;
            OutputTarget reportTarget(options.reportPath);
            WriteReportPage(reportTarget.stream(), reportTarget.name(), *run, *record);
            reportTarget.Commit();
        });
    } catch (const ConverterError& error) {
        // Standard output needs no word: the user sees what came out.
        if (!target.writesStraight() || target.stream() == stdout || !out.HandedAny()) throw;
        throw ConverterError(error.status(),
                             error.message() + "; part of the output may have been written to " + target.name());
    }
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardDescriptors();
    UseBinaryStandardStreams();
    try {
        const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
#if defined(_WIN32)
        if (const std::optional<int> status = RunFromExplorer(arguments)) return *status;
#endif
        const CommandLine command = ParseCommandLine(arguments);
        if (command.action == CommandLine::Action::kPrintText) {
            std::fputs(command.text.c_str(), stdout);
            return std::fflush(stdout) == 0 ? 0 : static_cast<int>(ExitStatus::kIoError);
        }
        const TableReport report = InProgramTerms([&] { return Convert(command.options, arguments); });
        if (!command.options.quiet && !report.angleFallbacks.empty()) PrintMessage(report.angleFallbacks);
        if (!command.options.quiet && !report.anglesNotRead.empty()) PrintMessage(report.anglesNotRead);
        if (!report.check) return static_cast<int>(ExitStatus::kSuccess);
        if (!command.options.quiet) PrintMessage(report.check->Text());
        return static_cast<int>(report.check->AnyExceeding() ? ExitStatus::kExceeds : ExitStatus::kSuccess);
    } catch (const ConverterError& error) {
        PrintMessage(error.message());
        if (error.status() == ExitStatus::kUsage) std::fputs(UsageText().c_str(), stderr);
        return static_cast<int>(error.status());
    } catch (const std::bad_alloc&) {
        PrintMessage("out of memory");
        return static_cast<int>(ExitStatus::kInternal);
    } catch (const std::length_error&) {
        // A size beyond what can be allocated at all.
        PrintMessage("out of memory");
        return static_cast<int>(ExitStatus::kInternal);
    } catch (const std::exception& error) {
        PrintMessage(std::string("unexpected failure: ") + error.what());
        return static_cast<int>(ExitStatus::kInternal);
    }
}
