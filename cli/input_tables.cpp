#include "input_tables.h"

#include <cerrno>
#include <type_traits>
#include <utility>

#include "converter_error.h"
#include "loads/table_header.h"
#include "option_table.h"
#include "report/report_texts.h"
#include "system/platform_files.h"
#include "system/system_reason.h"
#include "table/column_name.h"
#include "table/keyed_table.h"
#include "table/record_reader.h"
#include "table/table_kind.h"
#include "table/workbook_source.h"

namespace {

std::string NameInMessages(const std::string& path) { return path == "-" ? "<stdin>" : path; }

std::optional<InputTable> GivenTable(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return InputTable{path, NameInMessages(path)};
}

// The angles or the allowables of the table `name`, read whole from `file`
// while it is open: a keyed table reads its rows as its reader asks for
// them.
template <typename ServingTable>
ServingTable ReadServingTable(std::FILE* file, const std::string& name, const LoadsSettings& settings) {
    KeyedTable keyed(file, name, settings.keyName, settings.decimalMark,
                     ServingTable::HeaderTest(settings.angleColumn));
    return ServingTable(keyed, settings.angleColumn);
}

// The reader of the load table `loads`, laid out as `settings` say, handed
// to `read`.
// A named file is a workbook or text by its content; standard input is
// text.
template <typename Read>
decltype(auto) ReadLoadTable(const InputTable& loads, std::FILE* file, const LoadsSettings& settings, Read&& read) {
    const TableKind kind = loads.path == "-" ? TableKind::kText : SniffTable(file);
    if (kind == TableKind::kCompoundFile) {
        throw DataError(loads.name, 0,
                        "an OLE compound file: a password-protected workbook or an old .xls; save it as .xlsx or CSV");
    }
    if (kind == TableKind::kZip) {
        WorkbookSource workbook(file, loads.name, LoadTableLayout(settings));
        return read(workbook);
    }
    RecordReader reader(file, loads.name, RecordReader::kBlockSize, LoadTableLayout(settings));
    return read(reader);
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

std::optional<InputTable> LoadTableOf(const ConverterOptions& options) { return GivenTable(options.tablePath); }

InputTables::InputTables(TableNaming naming, std::optional<InputTable> angles, std::optional<InputTable> allowables)
    : naming_(naming), anglesInput_(std::move(angles)), allowablesInput_(std::move(allowables)) {}

InputTables InputTables::OfCommandLine(const ConverterOptions& options) {
    return InputTables(TableNaming::kOptions, GivenTable(options.anglesPath), GivenTable(options.allowablesPath));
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

void InputTables::ReadServing(const LoadsSettings& settings) {
    if (anglesInput_) {
        if (!anglesFile_) anglesFile_ = OpenTable(*anglesInput_);
        angles_ = ReadServingTable<AnglesByKey>(anglesFile_.get(), anglesInput_->name, settings);
        anglesFile_.reset();
    }
    if (allowablesInput_) {
        if (!allowablesFile_) allowablesFile_ = OpenTable(*allowablesInput_);
        allowables_ = ReadServingTable<Allowables>(allowablesFile_.get(), allowablesInput_->name, settings);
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
    return ReadLoadTable(loads, file.get(), settings, [&](TableSource& reader) {
        Record header;
        if (!reader.Next(header)) return true;
        return FindColumns(reader, header, settings, "", "").angle.has_value();
    });
}

TableReport InputTables::ConvertLoads(const InputTable& loads, std::FILE* file, const LoadsSettings& settings,
                                      OutputBuffer& out, ConversionObserver* observer) const {
    return ReadLoadTable(loads, file, settings, [&](auto& reader) {
        // A workbook written from a workbook is a copy of it.
        if constexpr (std::is_same_v<std::decay_t<decltype(reader)>, WorkbookSource>) {
            out.UseSourceWorkbook(file, reader.sheetPartName(), loads.name);
        }
        return ConvertTable(reader, settings, anglesTable(), allowables(), out, observer);
    });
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
