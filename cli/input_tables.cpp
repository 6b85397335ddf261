#include "input_tables.h"

#include <cerrno>
#include <memory>
#include <utility>

#include "converter_error.h"
#include "loads/allowables_name.h"
#include "loads/table_header.h"
#include "option_table.h"
#include "output/output_files.h"
#include "report/report_texts.h"
#include "system/platform_files.h"
#include "system/system_reason.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/keyed_table.h"
#include "table/record_reader.h"
#include "table/table_kind.h"
#include "table/workbook_source.h"

namespace {

std::string NameInMessages(const std::string& path) { return path == "-" ? "<stdin>" : path; }

std::optional<InputTable> GivenTable(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return InputTable{path, NameInMessages(path), {}};
}

// What a table is to the run, for picking its sheet and wording what goes
// wrong with it.
struct SheetRole {
    Option sheetOption;      // --sheet, --angles-sheet, --allowables-sheet
    const char* values;      // "loads": what the sheet holds
    const char* headerText;  // what a header of the role holds
};

constexpr SheetRole kLoadsRole = {Option::kSheet, "loads", "a header that names the load columns"};
constexpr SheetRole kAnglesRole = {Option::kAnglesSheet, "angles", "a header with a key and an angle column"};
constexpr SheetRole kAllowablesRole = {Option::kAllowablesSheet, "allowables",
                                       "a header with a key and a limit column"};

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : ", ") + names[i];
    return list;
}

// `problem` in the words of the run: what to do is to give the sheet by
// the role's option, or, for a dropped workbook, what the workbook must
// hold.
[[noreturn]] void FailSheet(const SheetProblem& problem, const SheetRole& role, TableNaming naming) {
    const std::string option = OptionName(role.sheetOption);
    const bool byOptions = naming == TableNaming::kOptions;
    const std::string& file = problem.fileName();
    switch (problem.kind()) {
    case SheetProblem::Kind::kUnknown:
        throw ConverterError(
            ExitStatus::kData,
            file + ": no sheet " + QuoteField(problem.given()) + "; its sheets are " + NameList(problem.sheets()) +
                ": give one of them by its name, or by its number " +
                (problem.sheets().size() == 1 ? std::string("1")
                                              : "from 1 to " + std::to_string(problem.sheets().size())) +
                ", with " + option);
    case SheetProblem::Kind::kNotWorksheet:
        throw ConverterError(ExitStatus::kData, file + ": sheet " + problem.given() +
                                                    " is a chart sheet or a dialog, not a worksheet; give the sheet "
                                                    "of " +
                                                    role.values + " with " + option);
    case SheetProblem::Kind::kNoHeader:
        break;
    }
    const std::string todo =
        byOptions ? "give the sheet of " + std::string(role.values) + " with " + option
                  : "give the sheet of " + std::string(role.values) + " " + role.headerText + ", or save it as CSV";
    if (problem.lookedAt().empty()) {
        throw ConverterError(ExitStatus::kData, file + ": no sheet to look at for the " + role.values + " (sheets " +
                                                    NameList(problem.sheets()) +
                                                    ": named for allowables, or read for another table); " + todo);
    }
    throw ConverterError(ExitStatus::kData, file + ": no sheet has " + role.headerText +
                                                " (sheets looked at: " + NameList(problem.lookedAt()) + "); " + todo);
}

// The source of `table`, whose file is `file`, laid out as `layout` says: a
// workbook's sheet as `choice` picks it (the table's own sheet given over
// it), or delimited text. A named file is a workbook or text by its
// content; standard input, which cannot seek, is text, and the text
// reader refuses a workbook's bytes.
std::unique_ptr<TableSource> OpenSource(const InputTable& table, std::FILE* file, TableLayout layout,
                                        SheetChoice choice, const SheetRole& role, TableNaming naming) {
    const TableKind kind = table.path == "-" ? TableKind::kText : SniffTable(file);
    if (kind == TableKind::kCompoundFile) {
        throw DataError(table.name, 0,
                        "an OLE compound file: a password-protected workbook or an old .xls; save it as .xlsx or CSV");
    }
    if (kind == TableKind::kZip) {
        if (!table.sheet.empty()) choice.given = table.sheet;
        try {
            return std::make_unique<WorkbookSource>(file, table.name, std::move(layout), choice);
        } catch (const SheetProblem& problem) {
            FailSheet(problem, role, naming);
        }
    }
    if (!table.sheet.empty()) {
        const std::string option = OptionName(role.sheetOption);
        throw ConverterError(ExitStatus::kUsage, option + " picks a sheet of a workbook, and " + table.name +
                                                     " is read as delimited text; leave " + option + " out");
    }
    return std::make_unique<RecordReader>(file, table.name, RecordReader::kBlockSize, std::move(layout));
}

// The sheet that `source` reads, when it is a workbook's; empty for
// delimited text.
std::string SheetOf(const TableSource& source) {
    const auto* workbook = dynamic_cast<const WorkbookSource*>(&source);
    return workbook != nullptr ? workbook->sheetName() : std::string();
}

// The sheet that `source` reads as the summary names it: only where the
// workbook holds more than one, from which it was chosen.
std::string ShownSheetOf(const TableSource& source) {
    const auto* workbook = dynamic_cast<const WorkbookSource*>(&source);
    return workbook != nullptr && workbook->worksheetCount() > 1 ? workbook->sheetName() : std::string();
}

// How the load table's sheet is looked for: never one named for
// allowables, whose columns could be those of loads.
SheetChoice LoadSheetChoice() {
    SheetChoice choice;
    choice.passedOver = NamesAllowables;
    return choice;
}

// The source of the load table `loads`, laid out as `settings` say.
std::unique_ptr<TableSource> OpenLoadSource(const InputTable& loads, std::FILE* file, const LoadsSettings& settings,
                                            TableNaming naming) {
    return OpenSource(loads, file, LoadTableLayout(settings), LoadSheetChoice(), kLoadsRole, naming);
}

// The angles or the allowables of `table`, read whole from `file` while it
// is open, its sheet as `choice` picks it: a keyed table reads its rows as
// its reader asks for them. `sheet` is set to the sheet read, `shown` to
// the sheet as the summary names it (ShownSheetOf).
template <typename ServingTable>
ServingTable ReadServingTable(const InputTable& table, std::FILE* file, const LoadsSettings& settings,
                              const SheetChoice& choice, const SheetRole& role, TableNaming naming, std::string& sheet,
                              std::string& shown) {
    KeyedTable keyed(
        [&](TableLayout layout) {
            std::unique_ptr<TableSource> source = OpenSource(table, file, std::move(layout), choice, role, naming);
            sheet = SheetOf(*source);
            shown = ShownSheetOf(*source);
            return source;
        },
        settings.keyName, settings.decimalMark, ServingTable::HeaderTest(settings.angleColumn));
    return ServingTable(keyed, settings.angleColumn);
}

}  // namespace

InputFile OpenTable(const InputTable& table) {
    if (table.path == "-") return InputFile(stdin);
    // fopen opens a directory on Linux and fails with "permission denied"
    // on Windows: ask first, for one message on both.
    const int error = IsDirectory(table.path) ? EISDIR : 0;
    InputFile file(error == 0 ? OpenForReading(table.path) : nullptr);
    if (!file) {
        throw ConverterError(ExitStatus::kNoInput,
                             table.name + ": cannot open: " + SystemReason(error != 0 ? error : errno));
    }
    return file;
}

std::string TablePlaceName(const InputTable& table, const std::string& sheet) {
    return sheet.empty() ? table.name : SheetPlaceName(table.name, sheet);
}

std::optional<InputTable> LoadTableOf(const ConverterOptions& options) {
    std::optional<InputTable> table = GivenTable(options.tablePath);
    if (table) table->sheet = options.sheet;
    return table;
}

InputTables::InputTables(TableNaming naming, std::optional<InputTable> angles, std::optional<InputTable> allowables)
    : naming_(naming), anglesInput_(std::move(angles)), allowablesInput_(std::move(allowables)) {}

InputTables InputTables::OfCommandLine(const ConverterOptions& options) {
    std::optional<InputTable> angles = GivenTable(options.anglesPath);
    if (angles) angles->sheet = options.anglesSheet;
    std::optional<InputTable> allowables = GivenTable(options.allowablesPath);
    if (allowables) allowables->sheet = options.allowablesSheet;
    return InputTables(TableNaming::kOptions, std::move(angles), std::move(allowables));
}

void InputTables::OpenServing(const std::function<void(TableRole, std::FILE*)>& opened) {
    if (anglesInput_) {
        anglesFile_ = OpenTable(*anglesInput_);
        opened(TableRole::kAngles, anglesFile_.get());
    }
    if (allowablesInput_) {
        allowablesFile_ = OpenTable(*allowablesInput_);
        opened(TableRole::kAllowables, allowablesFile_.get());
    }
}

void InputTables::ReadServing(const LoadsSettings& settings, const InputTable* loads) {
    // A sheet looked for in a workbook is never one that another table of
    // the run reads from the same workbook: the load table's sheet is
    // found first where it could be.
    std::string loadsSheet;
    const auto sameWorkbook = [](std::FILE* file, const InputTable* other) {
        return other != nullptr && other->path != "-" && IsFileAt(file, other->path);
    };
    const auto sheetsTaken = [&](std::FILE* file) {
        std::vector<std::string> taken;
        if (sameWorkbook(file, loads)) {
            if (loadsSheet.empty()) {
                const InputFile loadsFile = OpenTable(*loads);
                loadsSheet = SheetOf(*OpenLoadSource(*loads, loadsFile.get(), settings, naming_));
            }
            if (!loadsSheet.empty()) taken.push_back(loadsSheet);
        }
        if (anglesInput_ && !anglesSheet_.empty() && sameWorkbook(file, &*anglesInput_)) {
            taken.push_back(anglesSheet_);
        }
        return taken;
    };
    if (anglesInput_) {
        if (!anglesFile_) anglesFile_ = OpenTable(*anglesInput_);
        SheetChoice choice;
        choice.passedOver = NamesAllowables;
        if (anglesInput_->sheet.empty()) choice.taken = sheetsTaken(anglesFile_.get());
        angles_ = ReadServingTable<AnglesByKey>(*anglesInput_, anglesFile_.get(), settings, choice, kAnglesRole,
                                                naming_, anglesSheet_, anglesShown_);
        anglesFile_.reset();
    }
    if (allowablesInput_) {
        if (!allowablesFile_) allowablesFile_ = OpenTable(*allowablesInput_);
        SheetChoice choice;
        choice.preferred = NamesAllowables;
        if (allowablesInput_->sheet.empty()) choice.taken = sheetsTaken(allowablesFile_.get());
        allowables_ = ReadServingTable<Allowables>(*allowablesInput_, allowablesFile_.get(), settings, choice,
                                                   kAllowablesRole, naming_, allowablesSheet_, allowablesShown_);
        allowablesFile_.reset();
    }
    if (!angles_ || !allowables_) return;
    const bool byOptions = naming_ == TableNaming::kOptions;
    if (allowables_->angles()) {
        throw ConverterError(ExitStatus::kUsage,
                             byOptions ? OptionName(Option::kAngles) + " and the angle column of " +
                                             allowablesInput_->name + " both give angles; keep one"
                                       : anglesInput_->name + " and the Angle column of " + allowablesInput_->name +
                                             " both give angles; drop one of them with the load tables");
    }
    if (settings.keyName.empty() && !EqualIgnoringCase(angles_->keyName(), allowables_->keyName())) {
        throw ConverterError(ExitStatus::kUsage,
                             byOptions
                                 ? "the key columns of " + OptionName(Option::kAngles) + " (" + angles_->keyName() +
                                       ") and " + OptionName(Option::kAllowables) + " (" + allowables_->keyName() +
                                       ") differ; name one with " + OptionName(Option::kKey)
                                 : "the first columns of " + anglesInput_->name + " (" + angles_->keyName() + ") and " +
                                       allowablesInput_->name + " (" + allowables_->keyName() +
                                       ") differ; name the key column alike in both");
    }
}

bool InputTables::LoadsHaveAngles(const InputTable& loads, const LoadsSettings& settings) const {
    if (KeyAngles() != nullptr) return true;
    const InputFile file = OpenTable(loads);
    const std::unique_ptr<TableSource> reader = OpenLoadSource(loads, file.get(), settings, naming_);
    Record header;
    if (!reader->Next(header)) return true;
    return FindColumns(*reader, header, settings, "", "").angle.has_value();
}

TableReport InputTables::ConvertLoads(const InputTable& loads, std::FILE* file, const LoadsSettings& settings,
                                      OutputBuffer& out, ConversionObserver* observer) const {
    const std::unique_ptr<TableSource> reader = OpenLoadSource(loads, file, settings, naming_);
    // A workbook written from a workbook is a copy of it.
    if (const auto* workbook = dynamic_cast<const WorkbookSource*>(reader.get())) {
        out.UseSourceWorkbook(file, workbook->sheetPartName(), loads.name, workbook->holdsMacros());
    }
    TableReport report = ConvertTable(*reader, settings, anglesTable(), allowables(), out, observer);
    report.sheet = ShownSheetOf(*reader);
    return report;
}

std::vector<std::string> InputTables::SheetNotes(const InputTable& loads, const std::string& loadsSheet) const {
    std::vector<std::string> notes;
    if (!loadsSheet.empty()) notes.push_back("loads read from " + TablePlaceName(loads, loadsSheet));
    if (anglesInput_ && !anglesShown_.empty()) {
        notes.push_back("angles read from " + TablePlaceName(*anglesInput_, anglesShown_));
    }
    if (allowablesInput_ && !allowablesShown_.empty()) {
        notes.push_back("allowables read from " + TablePlaceName(*allowablesInput_, allowablesShown_));
    }
    return notes;
}

const AnglesByKey* InputTables::KeyAngles() const { return KeyAnglesOf(anglesTable(), allowables()); }

std::vector<ReportInput> InputTables::DescribeInputs(const InputTable& loads) const {
    std::vector<ReportInput> inputs = {DescribeInput(report_text::kLoadTableRole, loads.path, loads.name)};
    if (anglesInput_) inputs.push_back(DescribeInput(report_text::kAnglesRole, anglesInput_->path, anglesInput_->name));
    if (allowablesInput_) {
        inputs.push_back(DescribeInput(report_text::kAllowablesRole, allowablesInput_->path, allowablesInput_->name));
    }
    return inputs;
}
