#include "command_line_run.h"

#include <optional>
#include <utility>

#include "check_report.h"
#include "converter_error.h"
#include "input_tables.h"
#include "loads/single_set.h"
#include "option_table.h"
#include "output/output_buffer.h"
#include "output/output_target.h"
#include "output/result_output.h"
#include "system/file_error.h"

TableReport RunCommandLine(const ConverterOptions& options, const std::vector<std::string>& arguments) {
    RefuseReportPlace(options);
    // The output first, then every table opened and held against it: a
    // place that cannot be written is refused before anything is read. The
    // output may be none of the tables read whole, and may be written into
    // directly only where it is not the load table. A failure from here on
    // removes the temporary file, so a missing or bad input leaves no trace
    // of an output file either.
    OutputTarget target(options.outputPath);
    InputTables tables = InputTables::OfCommandLine(options);
    tables.OpenServing([&target](TableRole role, std::FILE* file) {
        const Option option = role == TableRole::kAngles ? Option::kAngles : Option::kAllowables;
        target.RefuseToReplace(file, "the " + OptionName(option) + " table");
    });
    const std::optional<InputTable> loads = LoadTableOf(options);
    InputFile input;
    if (loads) {
        input = OpenTable(*loads);
        target.RefuseToWriteInto(input.get());
    }
    tables.ReadServing(options, loads ? &*loads : nullptr);
    // -o NAME.xlsx: the same delimited text, made into a workbook as it
    // comes.
    ResultOutput result(target.stream(), target.name());
    OutputBuffer& out = result.buffer();
    TableReport report;
    std::optional<CheckRecord> record;
    if (!options.reportPath.empty()) record.emplace();
    std::optional<ReportRun> run;
    try {
        try {
            WithConverterErrors([&] {
                if (loads) {
                    report = tables.ConvertLoads(*loads, input.get(), options, out, record ? &*record : nullptr);
                    report.sheetNotes = tables.SheetNotes(*loads, report.sheet);
                    // The inputs' sums before the output may replace one.
                    if (record) {
                        run = DescribeRun(options, std::vector<std::string>(arguments.begin() + 1, arguments.end()),
                                          tables, *loads, "--angle", report);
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
        WithConverterErrors([&] {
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
