#include "check_report.h"

#include <memory>
#include <utility>

#include "command_line.h"
#include "converter_error.h"
#include "loads/output_value_text.h"
#include "option_table.h"
#include "output/output_buffer.h"
#include "output/output_files.h"
#include "output/output_place.h"
#include "output/output_target.h"
#include "report/report_page.h"
#include "report/report_texts.h"
#include "system/platform_files.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Whether `a` and `b` lead to one file: the same existing regular file,
// device or FIFO, or the same place not yet made.
bool LeadToOneFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty() || a == "-" || b == "-") return false;
    const OutputPlace placeA = LocateOutput(a), placeB = LocateOutput(b);
    if (placeA.kind == placeB.kind && !placeA.file.empty() && placeA.file == placeB.file) return true;
    if (placeA.kind != OutputPlace::Kind::kReplace || placeB.kind != OutputPlace::Kind::kReplace) return false;
    // Two names of one file (a hard link). Only regular files are opened:
    // a FIFO opened here would wait for its writer, and lose what it sends.
    if (!placeA.exists || !placeB.exists) return false;
    const std::unique_ptr<std::FILE, FileCloser> fileA(OpenForReading(a)), fileB(OpenForReading(b));
    return fileA && fileB && SameRegularFile(fileA.get(), fileB.get());
}

}  // namespace

void RefuseReportPlace(const ConverterOptions& options) {
    if (options.reportPath.empty()) return;
    const std::pair<const std::string*, Option> others[] = {{&options.tablePath, Option::kCsv},
                                                            {&options.anglesPath, Option::kAngles},
                                                            {&options.allowablesPath, Option::kAllowables},
                                                            {&options.outputPath, Option::kOutput}};
    for (const auto& [path, option] : others) {
        if (LeadToOneFile(options.reportPath, *path)) {
            throw ConverterError(ExitStatus::kUsage, OptionName(Option::kReport) + " " + options.reportPath +
                                                         " is the file of " + OptionName(option) +
                                                         "; name another file for the report");
        }
    }
    // Tried now, so that a place that takes no file fails the run before
    // anything is read; a device or FIFO, which would wait here for its
    // reader, is opened at the end only.
    const OutputPlace::Kind kind = LocateOutput(options.reportPath).kind;
    if (kind != OutputPlace::Kind::kStraight && kind != OutputPlace::Kind::kDescriptor) {
        WithConverterErrors([&] { OutputTarget trial(options.reportPath); });
    }
}

ReportRun DescribeRun(const LoadsSettings& options, const std::vector<std::string>& arguments,
                      const InputTables& tables, const InputTable& loads, const std::string& angleWord,
                      const TableReport& report) {
    ReportRun run;
    run.version = VersionText();
    run.date = RunDate();
    run.options = ArgumentsText(arguments);
    run.tableName = TablePlaceName(loads, report.sheet);
    run.inputs = tables.DescribeInputs(loads);
    if (options.angle) {
        char text[kValueTextCapacity];
        run.angleOption = angleWord + " " + std::string(text, WriteShortestValueText(*options.angle, text));
    }
    if (options.units) run.unitsGiven = options.units->force.text + ", " + options.units->moment.text;
    if (const Allowables* allowables = tables.allowables()) {
        for (std::size_t k = 0; k < kQuantityCount; ++k) {
            if (!allowables->Limited(k) || allowables->Unit(k).empty()) continue;
            if (!run.limitUnits.empty()) run.limitUnits += ", ";
            run.limitUnits += std::string(allowables->ColumnName(k)) + " (" + allowables->Unit(k) + ")";
        }
    }
    run.limitsNote = report.limitsNote;
    run.loadRowUnits = report.unitsRowUnits;
    run.direction = options.direction;
    run.digits = options.digits;
    return run;
}

void WriteReportPage(std::FILE* stream, const std::string& name, const ReportRun& run, const CheckRecord& record) {
    OutputBuffer out(stream, name);
    out.Append(ReportPage(run, record));
    out.Flush();
}
