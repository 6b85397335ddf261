#include "windows/drop_mode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <string_view>

#include "angle_bound.h"
#include "check_report.h"
#include "converter_error.h"
#include "input_tables.h"
#include "loads/allowables_name.h"
#include "loads/angle_column.h"
#include "loads/table_conversion.h"
#include "number_text.h"
#include "output/new_result_file.h"
#include "output/output_buffer.h"
#include "output/result_output.h"
#include "output/workbook_name.h"
#include "system/platform_files.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/record_reader.h"
#include "table/table_kind.h"
#include "table/table_number.h"
#include "table/workbook_source.h"
#include "windows/console_owner.h"
#include "windows/console_text.h"

namespace {

constexpr const char* kGuide =
    "parvolent-cli turns tables of nozzle loads from the plant's global axes\n"
    "into the local axes of a pump or compressor.\n"
    "\n"
    "Drop one or more tables on parvolent-cli.exe in Explorer: comma-, tab- or\n"
    "semicolon-separated, or .xlsx workbooks, with the columns Fx, Fy, Fz, Mx,\n"
    "My, Mz and an optional Angle. Each is written beside itself as\n"
    "NAME-local.csv with the six local components added; a table without\n"
    "angles asks for its angle. Drop an allowables table (a name with the word\n"
    "\"allowables\" or \"limits\" in it, or a workbook's sheet so named)\n"
    "together with them to check the loads against it.\n"
    "\n"
    "For one load set, start Parvolent.exe beside this program. README.txt\n"
    "beside it tells more; in a command prompt, parvolent-cli --help lists\n"
    "every option.\n";

constexpr const char* kPressEnter = "Press Enter to close.";

// A dropped table is named without its folder in the summary and the
// messages: Explorer gives full paths, all in one folder.
InputTable DroppedTable(const std::string& path) { return {path, FileNameOf(path), {}}; }

// Whether the first line of `table` names a key and an angle and nothing
// else.
bool ReadsAsKeyAndAngle(const InputTable& table) {
    const InputFile file = OpenTable(table);
    RecordReader reader(file.get(), table.name);
    Record header;
    if (!reader.Next(header) || header.fields.size() != 2) return false;
    std::string scratch;
    DataProblem reason("");
    const std::string key(FieldText(header.fields[0], scratch));
    const std::string angle(FieldText(header.fields[1], scratch));
    return MatchAngleColumn(key, "", reason) == AngleColumnMatch::kOther &&
           MatchAngleColumn(angle, "", reason) == AngleColumnMatch::kAngle;
}

// ReadsAsKeyAndAngle, where a file that cannot be read as a table is none:
// it is converted, and the conversion says what is wrong with it.
bool HoldsKeyAndAngle(const InputTable& table) {
    try {
        return WithConverterErrors([&] { return ReadsAsKeyAndAngle(table); });
    } catch (const ConverterError&) {
        return false;
    }
}

// The worksheets of `table` when it is a workbook; none for another file,
// and for a workbook that cannot be read, which is converted, and the
// conversion says what is wrong with it.
std::optional<std::vector<std::string>> WorkbookSheets(const InputTable& table) {
    try {
        return WithConverterErrors([&]() -> std::optional<std::vector<std::string>> {
            const InputFile file = OpenTable(table);
            if (SniffTable(file.get()) != TableKind::kZip) return std::nullopt;
            return WorkbookSource::WorksheetNames(file.get(), table.name);
        });
    } catch (const ConverterError&) {
        return std::nullopt;
    }
}

// What a dropped file is: a serving table, a load table, or both at once:
// a workbook whose sheets hold loads and, by their names as dropped files
// are told, allowables.
struct DroppedRoles {
    bool loads = false;
    std::optional<TableRole> serving;
    std::string servingSheet;  // the allowables' sheet of a workbook of both
};

DroppedRoles RolesOf(const InputTable& table) {
    if (NamesAllowables(table.name)) return {false, TableRole::kAllowables, {}};
    if (const std::optional<std::vector<std::string>> sheets = WorkbookSheets(table)) {
        const auto allowables = std::find_if(sheets->begin(), sheets->end(), NamesAllowables);
        if (allowables == sheets->end()) return {true, std::nullopt, {}};
        // Every sheet named for allowables: an allowables workbook.
        const bool holdsLoads = !std::all_of(sheets->begin(), sheets->end(), NamesAllowables);
        return {holdsLoads, TableRole::kAllowables, holdsLoads ? *allowables : std::string()};
    }
    if (HoldsKeyAndAngle(table)) return {false, TableRole::kAngles, {}};
    return {true, std::nullopt, {}};
}

// The dropped files sorted: the tables to convert, and the tables that
// serve them.
struct DropPlan {
    std::vector<InputTable> loads;
    std::optional<InputTable> angles;
    std::optional<InputTable> allowables;
};

// Throws ConverterError (kUsage) for two tables of one serving kind, whose
// roles cannot be told apart, and for a drop without a table to convert.
DropPlan PlanDrop(const std::vector<std::string>& paths) {
    DropPlan plan;
    for (const std::string& path : paths) {
        const InputTable table = DroppedTable(path);
        const DroppedRoles roles = RolesOf(table);
        if (roles.loads) plan.loads.push_back(table);
        if (!roles.serving) continue;
        const bool angles = *roles.serving == TableRole::kAngles;
        std::optional<InputTable>& serving = angles ? plan.angles : plan.allowables;
        InputTable served = table;
        served.sheet = roles.servingSheet;
        if (serving) {
            throw ConverterError(ExitStatus::kUsage, TablePlaceName(*serving, serving->sheet) + " and " +
                                                         TablePlaceName(served, served.sheet) + " are both " +
                                                         (angles ? "angles" : "allowables") +
                                                         " tables; drop one of them with the load tables");
        }
        serving = served;
    }
    if (plan.loads.empty()) {
        const InputTable& serving = plan.angles ? *plan.angles : *plan.allowables;
        throw ConverterError(ExitStatus::kUsage,
                             "no load table was dropped; drop the load tables together with " + serving.name);
    }
    return plan;
}

bool IsBlankAnswer(const std::wstring& answer) {
    return std::all_of(answer.begin(), answer.end(), [](wchar_t c) { return IsLeadingSpace(c); });
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of `text`, one number between blanks as a table's field is
// read, where a single comma between two digits ("22,5") is a decimal
// comma, as a keyboard of many countries types it; none for anything else.
std::optional<double> ReadAnswerNumber(std::string_view text) {
    const std::size_t comma = text.find(',');
    const bool decimalComma = comma != std::string_view::npos && text.find(',', comma + 1) == std::string_view::npos &&
                              comma > 0 && IsDigit(text[comma - 1]) && comma + 1 < text.size() &&
                              IsDigit(text[comma + 1]);
    std::string scratch;
    return ReadTableNumber(text, decimalComma ? ',' : '.', scratch);
}

// The angle of `answer` (UTF-8): one number, then at most a spelling of
// degrees that a column name takes ("30", "22,5", "-45 deg", "90°"); none
// for anything else.
std::optional<double> ReadAnswerAngle(std::string_view answer) {
    // The unit is what follows the number: tried from the longest number.
    for (std::size_t split = answer.size(); split > 0; --split) {
        if (!IsDegreeUnit(TrimBlanks(answer.substr(split)))) continue;
        if (const std::optional<double> angle = ReadAnswerNumber(answer.substr(0, split))) return angle;
    }
    return std::nullopt;
}

// Asks for the angle of the table `name` until the answer is one plausible
// angle; none for an empty answer or the end of the input.
std::optional<double> AskAngle(const std::string& name, const ConsoleState& console) {
    for (;;) {
        WriteConsoleText("Angle of the local +X axis for " + name + ", in degrees: ");
        const std::optional<std::wstring> answer = ReadConsoleLine();
        // An answer typed at the console ends the line; one read from a
        // file does not show.
        if (!console.inputIsConsole) WriteConsoleText("\n");
        if (!answer || IsBlankAnswer(*answer)) return std::nullopt;
        // A NUL would end the text that Narrow reads.
        const std::optional<double> angle =
            answer->find(L'\0') == std::wstring::npos ? ReadAnswerAngle(Narrow(answer->c_str())) : std::nullopt;
        if (angle && IsPlausibleAngle(*angle)) return angle;
        WriteConsoleText(angle ? "Not a plausible angle: type at most " + FormatNumberText(kLargestAngleDegrees) +
                                     " degrees either way, or nothing to skip this table.\n"
                               : std::string("Not an angle: type one number of degrees, as 22.5 or 22,5, or nothing "
                                             "to skip this table.\n"));
    }
}

std::string CountOfRows(std::size_t rows) { return std::to_string(rows) + (rows == 1 ? " row" : " rows"); }

// What came of one load table: its exit status and its lines of the
// summary.
struct TableOutcome {
    ExitStatus status = ExitStatus::kSuccess;
    std::string text;
};

// The check report NAME-check.html beside a checked table's result, once
// the result is written. Returns the summary's line; a
// report that cannot be written leaves the result as it is.
std::string WriteCheckReport(const InputTable& table, const InputTables& tables, const LoadsSettings& settings,
                             const TableReport& report, const CheckRecord& record, ExitStatus& status) {
    // The files dropped stand for the arguments.
    std::vector<std::string> dropped = {table.name};
    for (const std::optional<InputTable>* given : {&tables.anglesInput(), &tables.allowablesInput()}) {
        if (*given) dropped.push_back((*given)->name);
    }
    try {
        return WithConverterErrors([&] {
            NewResultFile page(table.path, {"-check", ".html"});
            const ReportRun run = DescribeRun(settings, dropped, tables, table, "the angle typed,", report);
            WriteReportPage(page.stream(), page.name(), run, record);
            page.Commit();
            return "  report written to " + page.name() + "\n";
        });
    } catch (const ConverterError& error) {
        status = std::max(status, error.status());
        return "  report not written: " + error.message() + "\n";
    }
}

// How a dropped load table's result is named: NAME-local.EXT beside the
// table, of the table's kind: a delimited table's is delimited text, a
// workbook's a copy of it with the results, which its name makes one (as
// for --output: result_output.h). So a workbook gets the extension of its
// kind whatever its own name: .xlsm for one that holds macros, else
// .xlsx; the table's own where it is that one, its case kept.
// The one place that names a dropped table's result.
ResultName DroppedResultName(const InputTable& table) {
    const InputFile file = OpenTable(table);
    if (SniffTable(file.get()) != TableKind::kZip) return {};
    bool holdsMacros = false;
    try {
        holdsMacros = WorkbookSource::HoldsMacros(file.get(), table.name);
    } catch (const DataError&) {
        // A package that cannot be read is refused by its conversion,
        // which leaves no result under this name.
    }
    if (IsWorkbookOutputName(table.path) && NamesMacroWorkbook(table.path) == holdsMacros) return {};
    return {"-local", WorkbookExtension(holdsMacros)};
}

TableOutcome ConvertLoadTable(const InputTable& table, const InputTables& tables, const ConsoleState& console) {
    // Step 1: the result file beside the table, made before any question,
    // so that a table whose result names are all taken is refused without
    // one; a skipped table leaves none.
    LoadsSettings settings;
    const bool hasAngles = tables.LoadsHaveAngles(table, settings);
    NewResultFile result(table.path, DroppedResultName(table));

    // Step 2: the angle, when neither the table nor a serving table gives
    // one.
    if (!hasAngles) {
        settings.angle = AskAngle(table.name, console);
        if (!settings.angle) return {ExitStatus::kSuccess, table.name + ": skipped, no angle given\n"};
    }

    // Step 3: the conversion into the result file.
    const InputFile input = OpenTable(table);
    ResultOutput output(result.stream(), result.name());
    OutputBuffer& out = output.buffer();
    // Whenever the table is checked, the check's report goes beside it.
    std::optional<CheckRecord> record;
    if (tables.allowables() != nullptr) record.emplace();
    const TableReport report = tables.ConvertLoads(table, input.get(), settings, out, record ? &*record : nullptr);
    out.Flush();
    result.Commit();

    // Step 4: the summary.
    std::string text = TablePlaceName(table, report.sheet) + ": " + CountOfRows(report.convertedRows) +
                       " converted, written to " + result.name() + "\n";
    if (!report.check) return {ExitStatus::kSuccess, text};
    text += "  " + report.check->Text() + "\n";
    ExitStatus status = report.check->AnyExceeding() ? ExitStatus::kExceeds : ExitStatus::kSuccess;
    if (record) text += WriteCheckReport(table, tables, settings, report, *record, status);
    return {status, text};
}

// Converts the dropped tables, writing the summary as it goes; returns the
// largest status.
ExitStatus ConvertDrop(const std::vector<std::string>& paths, const ConsoleState& console) {
    std::optional<DropPlan> plan;
    std::optional<InputTables> tables;
    try {
        plan = PlanDrop(paths);
        tables.emplace(TableNaming::kDroppedFiles, plan->angles, plan->allowables);
        // Read whole before any load table, as --angles and --allowables are.
        WithConverterErrors([&] { tables->ReadServing(LoadsSettings()); });
    } catch (const ConverterError& error) {
        WriteConsoleText("Nothing converted: " + error.message() + "\n");
        return error.status();
    }
    if (plan->angles) WriteConsoleText(plan->angles->name + ": the angles of the load tables\n");
    if (plan->allowables) {
        const bool givesAngles = tables->allowables()->angles().has_value();
        WriteConsoleText(TablePlaceName(*plan->allowables, tables->allowablesSheet()) +
                         (givesAngles ? ": the allowables and the angles" : ": the allowables") +
                         " of the load tables\n");
    }

    ExitStatus largest = ExitStatus::kSuccess;
    for (const InputTable& table : plan->loads) {
        TableOutcome report;
        try {
            report = WithConverterErrors([&] { return ConvertLoadTable(table, *tables, console); });
        } catch (const ConverterError& error) {
            report = {error.status(), table.name + ": not converted\n  " + error.message() + "\n"};
        } catch (const std::exception& error) {
            // Out of memory, in practice; the next table may still fit.
            report = {ExitStatus::kInternal, table.name + ": not converted\n  " + error.what() + "\n"};
        }
        WriteConsoleText(report.text);
        largest = std::max(largest, report.status);
    }
    return largest;
}

// An argument that Explorer could have given: an existing file or folder,
// not an option.
bool IsDroppedPath(const std::string& argument) {
    return !argument.empty() && argument[0] != '-' && PathExists(argument);
}

}  // namespace

std::optional<int> RunFromExplorer(const std::vector<std::string>& arguments) {
    const std::vector<std::string> paths(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    const bool dropped = !paths.empty() && std::all_of(paths.begin(), paths.end(), IsDroppedPath);
    if (!dropped && !paths.empty()) return std::nullopt;
    const ConsoleState console = CurrentConsoleState();
    const bool ownConsole = IsOnlyProcessOnConsole(console);
    if (!dropped && !ownConsole) return std::nullopt;

    ExitStatus status = ExitStatus::kSuccess;
    if (dropped) {
        status = ConvertDrop(paths, console);
    } else {
        WriteConsoleText(kGuide);
    }
    if (ownConsole) {
        WriteConsoleText(std::string("\n") + kPressEnter);
        ReadConsoleLine();
    }
    return static_cast<int>(status);
}
