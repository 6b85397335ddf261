// parvolent-cli: rotates nozzle loads from the global axes into a machine's
// local axes, one load set from the command line or a whole table.
//
// The path through the program: the UTF-8 arguments are read into
// ConverterOptions (command_line, whose options are declared once in
// option_table), and the run they ask for (command_line_run) opens the
// output (output/output_target, before any input is read) and the tables
// (input_tables). The input is read record by record (table/record_reader),
// converted (loads/table_conversion or loads/single_set) into a large
// buffer (output/output_buffer), which goes to standard output, to a file
// that is replaced only at the end, or straight into a descriptor, device
// or FIFO. With --allowables, that table is read whole first
// (loads/allowables) and each row checked (loads/load_check); the summary
// goes to standard error at the end, after the count of rows that took
// --angle for want of their key's angle, and the exit status says whether
// a row exceeds. The layers below report data and file errors of their
// own; WithConverterErrors turns them into a ConverterError, caught here and
// turned into a message and exit status. On Windows, tables dropped on the
// program in Explorer, and a double-click, are a run of their own
// (windows/drop_mode) on the same tables.
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_line_run.h"
#include "converter_error.h"
#include "loads/table_conversion.h"
#include "option_table.h"
#include "system/platform_files.h"
#include "windows/drop_mode.h"

namespace {

// Whole, not as a C string: a message quotes the bad field, which may hold a
// NUL byte.
void PrintMessage(const std::string& message) {
    std::fputs("parvolent-cli: ", stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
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
        const TableReport report = WithConverterErrors([&] { return RunCommandLine(command.options, arguments); });
        if (!command.options.quiet) {
            for (const std::string& note : report.sheetNotes) PrintMessage(note);
        }
        if (!command.options.quiet && report.angleFallbacks) {
            PrintMessage(report.angleFallbacks->Text(OptionName(Option::kAngle)));
        }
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
