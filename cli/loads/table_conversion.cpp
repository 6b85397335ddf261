#include "loads/table_conversion.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "load_ratio.h"
#include "loads/angle_column.h"
#include "loads/angle_fallbacks.h"
#include "loads/load_rotation.h"
#include "loads/load_units.h"
#include "loads/page_breaks.h"
#include "loads/row_width.h"
#include "loads/table_header.h"
#include "loads/unit_plan.h"
#include "loads/value_text.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_message.h"
#include "table/field_quote.h"
#include "table/table_number.h"
#include "table/windows1252_text.h"

namespace {

// No result column is the field: it is passed through.
constexpr std::size_t kPassedThrough = kQuantityCount;

bool IsBlankRecord(const Record& record, std::string& scratch) {
    for (const Field& field : record.fields) {
        if (!IsBlankText(FieldText(field, scratch))) return false;
    }
    return true;
}

// Writes records with the results in their places.
class RecordWriter {
public:
    RecordWriter(OutputBuffer& out, const TableColumns& columns, char delimiter, std::string_view lineEnd)
        : out_(out),
          columns_(columns),
          delimiter_(delimiter),
          lineEnd_(lineEnd),
          appendsOnly_(columns.AppendsOnly()),
          resultOfField_(columns.width, kPassedThrough) {
        for (std::size_t i = 0; i < kQuantityCount; ++i) {
            if (columns.results[i]) resultOfField_[*columns.results[i]] = i;
        }
    }

    // Writes `record` with the text of result i written by write(i): in its
    // column when the input has one, after the record otherwise (F and M
    // only with --resultants). Then writeMore() adds the fields that follow
    // the results. A ragged record (row_width.h) is written as wide as the
    // header, its missing fields empty, before the results that follow it;
    // its blank fields past the header's width come after them.
    template <typename WriteResult, typename WriteMore = void (*)()>
    void Write(
        const Record& record, WriteResult&& write, WriteMore&& writeMore = [] {}) {
        const std::size_t held = std::min(record.fields.size(), columns_.width);
        const Field& lastHeld = record.fields[held - 1];
        const char* const heldEnd = lastHeld.raw.data() + lastHeld.raw.size();
        const char* copied = record.raw.data();
        if (!appendsOnly_) {
            for (std::size_t f = 0; f < held; ++f) {
                if (resultOfField_[f] == kPassedThrough) continue;
                const Field& field = record.fields[f];
                out_.Append(std::string_view(copied, static_cast<std::size_t>(field.raw.data() - copied)));
                write(resultOfField_[f]);
                copied = field.raw.data() + field.raw.size();
            }
        }
        out_.Append(std::string_view(copied, static_cast<std::size_t>(heldEnd - copied)));
        for (std::size_t f = held; f < columns_.width; ++f) {
            out_.Append(delimiter_);
            if (resultOfField_[f] != kPassedThrough) write(resultOfField_[f]);
        }
        for (std::size_t i = 0; i < columns_.resultCount; ++i) {
            if (columns_.results[i]) continue;
            out_.Append(delimiter_);
            write(i);
        }
        writeMore();
        const char* const end = record.raw.data() + record.raw.size();
        out_.Append(std::string_view(heldEnd, static_cast<std::size_t>(end - heldEnd)));
        out_.Append(lineEnd_);
    }

    // Writes `record` as it is.
    void PassThrough(const Record& record) {
        out_.Append(record.raw);
        out_.Append(lineEnd_);
    }

private:
    OutputBuffer& out_;
    const TableColumns& columns_;
    char delimiter_;
    std::string_view lineEnd_;
    bool appendsOnly_;
    std::vector<std::size_t> resultOfField_;
};

// Whether the record right after the header is a units row: every load
// field filled, and none of them holding a digit. A field with a digit is a
// load however it is written ("1,5", "1500 N", "1.523,5"), so that its row
// is read, and refused when it cannot be, rather than passed through
// unchecked as units; a row of empty loads is read too.
bool IsUnitsRow(const Record& record, const TableColumns& columns, std::string& scratch) {
    for (const std::size_t index : columns.components) {
        if (index >= record.fields.size()) return false;
        const std::string_view text = FieldText(record.fields[index], scratch);
        if (IsBlankText(text) || text.find_first_of("0123456789") != std::string_view::npos) return false;
    }
    return true;
}

// Refuses a load table that holds a column named as the check's. With
// `checking`, the output of an earlier check would carry two sets of
// ratios, and a column of the engineer's own would stand beside one of the
// same name; without, an earlier check's ratios and status would stay
// beside loads rotated anew.
void RequireNoCheckColumns(const RecordReader& reader, const Record& header, bool checking) {
    std::string scratch;
    for (const Field& field : header.fields) {
        const std::string_view text = FieldText(field, scratch);
        bool isCheckColumn = IsColumnNamed(text, kStatusColumnName);
        for (std::size_t k = 0; k < kQuantityCount && !isCheckColumn; ++k)
            isCheckColumn = IsColumnNamed(text, RatioColumnName(k));
        if (!isCheckColumn) continue;
        const std::string column = "column " + std::string(TrimBlanks(text));
        if (checking) {
            reader.Fail(header.line, column + ": the check writes a column of this name; rename it, or check the " +
                                         "table this one came from");
        }
        reader.Fail(header.line, column + ": a column of the check would stay as it was beside loads rotated anew; " +
                                     "check again with --allowables, or remove or rename the column");
    }
}

// What the header decides for every row.
struct HeaderPlan {
    TableColumns columns;
    std::array<std::string, LoadSet::size()> names;  // the load columns' names in messages
    std::string angleName;                           // the angle column's name in messages
    std::vector<ReadColumn> readColumns;             // the columns read from every row
    const AnglesByKey* angles = nullptr;             // the angle of each key, or null
    LoadUnits headerUnits;                           // the units in the load columns' names
    std::size_t headerLine = 0;
    UnitPlan units;  // as far as the header tells; planned again at the next record
    char delimiter = ',';
    char decimalMark = '.';
    std::string_view lineEnd;
    bool headerInWindows1252 = false;  // not valid UTF-8: its names are read as Windows-1252
};

// Step 1 of a conversion: reads the header into `header`, and finds the
// columns it names, checked against the options and the allowables.
HeaderPlan PlanHeader(RecordReader& reader, const ConversionSettings& options, const AnglesByKey* anglesTable,
                      const Allowables* allowables, Record& header) {
    HeaderPlan plan;
    plan.delimiter = reader.delimiter();
    plan.decimalMark = DecimalMarkOf(reader, options.decimalMark);
    plan.lineEnd = reader.usesCrLf() ? "\r\n" : "\n";
    if (!reader.Next(header)) reader.Fail(0, "no header line");
    plan.headerInWindows1252 = !IsValidUtf8(header.raw);
    // The angle of each key: the --angles table's, else the allowables'.
    plan.angles = anglesTable != nullptr                          ? anglesTable
                  : allowables != nullptr && allowables->angles() ? &*allowables->angles()
                                                                  : nullptr;
    const std::string keyName = !options.loadKeyName.empty() ? options.loadKeyName
                                : anglesTable != nullptr     ? anglesTable->keyName()
                                : allowables != nullptr      ? allowables->keyName()
                                                             : std::string();
    plan.names = LoadColumnNames(options);
    // --units: the results named in the units converted into.
    plan.columns = WithResultUnits(FindColumns(reader, header, options, keyName,
                                               anglesTable != nullptr ? "the angles table" : "the allowables table"),
                                   header, options);
    plan.headerUnits = HeaderUnits(header, plan.columns);
    plan.headerLine = header.line;
    if (!options.units) RequireOneUnitEach(reader, header.line, plan.headerUnits, plan.names);
    RequireNoCheckColumns(reader, header, allowables != nullptr);
    plan.units =
        UnitPlan(reader, {plan.headerUnits, header.line, std::nullopt, 0, true}, options, allowables, plan.names);
    if (!plan.columns.angle && !options.angle && plan.angles == nullptr) {
        reader.Fail(header.line, "no " + CutText(AngleColumnName(options.angleColumn)) + " column and no --angle");
    }
    plan.angleName = AngleColumnName(options.angleColumn);
    for (std::size_t k = 0; k < LoadSet::size(); ++k)
        plan.readColumns.push_back({plan.columns.components[k], plan.names[k]});
    if (plan.columns.angle) plan.readColumns.push_back({*plan.columns.angle, plan.angleName});
    if (plan.columns.key) plan.readColumns.push_back({*plan.columns.key, keyName});
    return plan;
}

// The angle of a row, and whether it is --angle taken because the angles
// have none for the row's key.
struct RowAngle {
    double degrees = 0.0;
    bool fallback = false;
    AngleSource source = AngleSource::kColumn;
};

// The header's columns as an observer is told them.
ConvertedColumns ObservedColumns(const HeaderPlan& plan, const Record& header) {
    ConvertedColumns columns;
    std::string scratch;
    for (const Field& field : header.fields) {
        const std::string_view text = TrimBlanks(FieldText(field, scratch));
        columns.names.emplace_back(plan.headerInWindows1252 ? DecodeWindows1252(text) : std::string(text));
    }
    columns.loads = plan.columns.components;
    columns.angle = plan.columns.angle;
    columns.key = plan.columns.key;
    for (const std::optional<std::size_t>& result : plan.columns.results) {
        if (result) columns.results.push_back(*result);
    }
    for (std::size_t k = 0; k < LoadSet::size(); ++k) columns.resultNames[k] = plan.columns.resultNames[k];
    if (plan.angles != nullptr) columns.keyAnglesName = plan.angles->tableName();
    return columns;
}

// Converts the rows of one table after its header, as ConvertTable says.
class TableConverter {
public:
    TableConverter(RecordReader& reader, const ConversionSettings& options, const Allowables* allowables,
                   OutputBuffer& out, const HeaderPlan& plan, const Record& header, ConversionObserver* observer)
        : reader_(reader),
          options_(options),
          allowables_(allowables),
          out_(out),
          observer_(observer),
          plan_(plan),
          writer_(out, plan.columns, plan.delimiter, plan.lineEnd),
          units_(plan.units),
          rowWidth_(plan.columns.width, plan.readColumns),
          pages_(reader.linesBeforeHeader().empty() ? header.raw
                                                    : std::string_view(reader.linesBeforeHeader().front().text),
                 header, plan.delimiter) {}

    // Step 2: the title and notes, then the header with the names of the
    // results.
    void WriteStart();

    // Step 3: each record in, rotated, out; `record` is the header's, reused.
    void ConvertRows(Record& record);

    TableReport Report() const;

private:
    // The header with the names of the results, and the check's names.
    void WriteHeader(const Record& header);
    // A units row is passed through with the loads' units under the
    // results, those of --units where given; the units are planned with it.
    void WriteUnitsRow(const Record& record);
    void WriteUnitsRowText(const Record& record);
    // A page break (page_breaks.h) that `record` starts, passed through
    // with its header written as the first; true when it ends with the
    // header.
    bool PassPageBreak(Record& record);
    // Whether `record` holds a number in each load column.
    bool HoldsLoads(const Record& record);
    // The units' conversion with the units row's `rowUnits` on `rowLine`,
    // or without a units row.
    UnitPlan PlanUnits(const std::optional<LoadUnits>& rowUnits, std::size_t rowLine) const;
    // Step 3a: the row's own angle, else its key's, else --angle; none for a
    // blank row. Fails for a row without an angle.
    std::optional<RowAngle> AngleOfRow(const Record& record);
    // Step 3b: the loads; an empty one is 0 only when asked for. False for
    // a blank row.
    bool ReadLoadsOfRow(const Record& record, LoadSet& input);
    // Step 3c: the check of the local loads, read or computed.
    void CheckAndWrite(const Record& record, const LoadSet& input, const RowAngle& angle);
    // Tells the observer, if any, of a converted row.
    void Observe(const Record& record, const LoadSet& input, const RowAngle& angle, const Limits* limits,
                 const RowCheck* check) const;
    void WriteValue(std::size_t quantity);
    // The check's columns follow the results: a ratio for each limit column
    // of the allowables, then the status.
    void WriteCheckNames();
    void WriteNoCheck();
    void WriteCheck(const RowCheck& check);

    RecordReader& reader_;
    const ConversionSettings& options_;
    const Allowables* allowables_;
    OutputBuffer& out_;
    ConversionObserver* observer_;
    const HeaderPlan& plan_;
    RecordWriter writer_;
    UnitPlan units_;
    RowWidth rowWidth_;
    PageBreaks pages_;
    std::vector<LineBeforeHeader> pageLines_;

    std::string fieldScratch_;
    std::string numberScratch_;
    LoadSet result_{};
    CheckSummary summary_;
    std::size_t rows_ = 0;
    AngleFallbacks fallbacks_;
};

void TableConverter::WriteStart() {
    if (reader_.hasByteOrderMark()) out_.Append(kUtf8ByteOrderMark);
    for (const LineBeforeHeader& line : reader_.linesBeforeHeader()) {
        out_.Append(line.text);
        out_.Append(plan_.lineEnd);
        for (std::size_t i = 0; i < line.emptyLinesAfter; ++i) out_.Append(plan_.lineEnd);
    }
    WriteHeader(pages_.header());
}

void TableConverter::WriteHeader(const Record& header) {
    // A result column that the input has keeps its name as written, unless
    // --units gives it a new unit.
    const TableColumns& columns = plan_.columns;
    writer_.Write(
        header,
        [&](std::size_t i) {
            out_.Append(columns.results[i] && !options_.units ? header.fields[*columns.results[i]].raw
                                                              : std::string_view(columns.resultNames[i]));
        },
        [&] { WriteCheckNames(); });
}

void TableConverter::ConvertRows(Record& record) {
    bool afterHeader = true;
    bool afterRepeatedHeader = false;
    while (reader_.Next(record)) {
        if (std::exchange(afterRepeatedHeader, false) && pages_.IsUnitsRow(record)) {
            WriteUnitsRowText(pages_.unitsRow());
            continue;
        }
        if (pages_.Starts(record)) {
            afterRepeatedHeader = PassPageBreak(record);
            continue;
        }
        if (std::exchange(afterHeader, false)) {
            if (rowWidth_.Fits(record, fieldScratch_) && IsUnitsRow(record, plan_.columns, fieldScratch_)) {
                WriteUnitsRow(record);
                continue;
            }
            units_ = PlanUnits(std::nullopt, 0);
        }
        if (record.fields.size() != plan_.columns.width) {
            if (IsBlankRecord(record, fieldScratch_)) {
                writer_.PassThrough(record);
                continue;
            }
            if (!rowWidth_.Fits(record, fieldScratch_)) reader_.Fail(record.line, rowWidth_.ProblemOf(record));
        }
        const std::optional<RowAngle> angle = AngleOfRow(record);
        if (!angle) {
            writer_.PassThrough(record);  // a blank row
            continue;
        }
        // The matrix is looked up now: when its slot is not in the cache,
        // the wait for it overlaps the reading of the loads.
        const RotationMatrix& matrix = CachedRotationMatrix(angle->degrees);
        LoadSet input;
        if (!ReadLoadsOfRow(record, input)) {
            writer_.PassThrough(record);  // a blank row
            continue;
        }
        if (angle->fallback) fallbacks_.Add(FieldText(record.fields[*plan_.columns.key], fieldScratch_));
        units_.ConvertLoads(input);
        result_ = RotateLoads(input, matrix, options_.direction);
        ++rows_;
        if (allowables_ == nullptr) {
            writer_.Write(record, [&](std::size_t i) { WriteValue(i); });
            Observe(record, input, *angle, nullptr, nullptr);
        } else {
            CheckAndWrite(record, input, *angle);
        }
    }
}

void TableConverter::WriteUnitsRow(const Record& record) {
    const LoadUnits units = UnitsRowUnits(record, plan_.columns);
    if (!options_.units) RequireOneUnitEach(reader_, record.line, units, plan_.names);
    units_ = PlanUnits(units, record.line);
    pages_.KeepUnitsRow(record);
    WriteUnitsRowText(record);
}

void TableConverter::WriteUnitsRowText(const Record& record) {
    const bool inWindows1252 = plan_.headerInWindows1252 || !IsValidUtf8(record.raw);
    writer_.Write(
        record,
        [&](std::size_t i) {
            if (options_.units) {
                out_.Append(WrittenResultUnit(*options_.units, i, inWindows1252));
                return;
            }
            // The three units of a resultant agree: the run stops on a
            // units row where they do not.
            const std::size_t component = i < LoadSet::size() ? i : FirstComponentOf(i);
            out_.Append(record.fields[plan_.columns.components[component]].raw);
        },
        [&] { WriteNoCheck(); });
}

bool TableConverter::PassPageBreak(Record& record) {
    const PageBreakEnd end = ReadPageBreak(
        reader_, pages_, [&](const Record& row) { return HoldsLoads(row); }, record, pageLines_);
    for (const LineBeforeHeader& line : pageLines_) {
        out_.Append(line.text);
        for (std::size_t i = 0; i <= line.emptyLinesAfter; ++i) out_.Append(plan_.lineEnd);
    }
    if (end == PageBreakEnd::kEndOfInput) return false;
    out_.Append(pages_.FormFeedsBeforeHeader(record));
    WriteHeader(pages_.header());
    return true;
}

bool TableConverter::HoldsLoads(const Record& record) {
    for (const std::size_t index : plan_.columns.components) {
        if (index >= record.fields.size()) return false;
        double value;
        const std::string_view text = FieldText(record.fields[index], fieldScratch_);
        if (!TryReadTableNumber(text, plan_.decimalMark, numberScratch_, &value)) return false;
    }
    return true;
}

UnitPlan TableConverter::PlanUnits(const std::optional<LoadUnits>& rowUnits, std::size_t rowLine) const {
    return UnitPlan(reader_, {plan_.headerUnits, plan_.headerLine, rowUnits, rowLine, false}, options_, allowables_,
                    plan_.names);
}

std::optional<RowAngle> TableConverter::AngleOfRow(const Record& record) {
    const TableColumns& columns = plan_.columns;
    std::optional<double> angle;
    AngleSource source = AngleSource::kColumn;
    if (columns.angle) {
        const Field& field = record.fields[*columns.angle];
        const std::string_view text = FieldText(field, fieldScratch_);
        double value;
        if (TryReadTableNumber(text, plan_.decimalMark, numberScratch_, &value)) {
            angle = value;
        } else if (!IsBlankText(text)) {
            reader_.Fail(reader_.LineOf(record, field),
                         NotANumberMessage(plan_.angleName, text, plan_.decimalMark, plan_.delimiter));
        }
    }
    const AnglesByKey* const angles = plan_.angles;
    if (!angle && angles != nullptr) {
        angle = angles->Find(FieldText(record.fields[*columns.key], fieldScratch_));
        source = AngleSource::kKeyAngles;
    }
    // Counted once the row is known to hold loads.
    const bool fallback = !angle && angles != nullptr && options_.angle;
    if (!angle) {
        angle = options_.angle;
        source = fallback ? AngleSource::kFallback : AngleSource::kOption;
    }
    if (angle) return RowAngle{*angle, fallback, source};
    if (IsBlankRecord(record, fieldScratch_)) return std::nullopt;
    if (angles != nullptr) {
        const Field& key = record.fields[*columns.key];
        const std::string_view text = TrimBlanks(FieldText(key, fieldScratch_));
        reader_.Fail(reader_.LineOf(record, key), "key " + QuoteField(text) + " is not in " + angles->tableName() +
                                                      ", the row has no angle and there is no --angle" +
                                                      angles->NearKeyNote(text, plan_.decimalMark));
    }
    reader_.Fail(reader_.LineOf(record, record.fields[*columns.angle]),
                 "column " + plan_.angleName + ": no value and no --angle");
}

bool TableConverter::ReadLoadsOfRow(const Record& record, LoadSet& input) {
    for (std::size_t k = 0; k < input.size(); ++k) {
        const Field& field = record.fields[plan_.columns.components[k]];
        const std::string_view text = FieldText(field, fieldScratch_);
        if (TryReadTableNumber(text, plan_.decimalMark, numberScratch_, &input[k])) continue;
        if (!IsBlankText(text)) {
            reader_.Fail(reader_.LineOf(record, field),
                         LoadNotANumberMessage(plan_.names[k], text, plan_.decimalMark, plan_.delimiter));
        } else if (IsBlankRecord(record, numberScratch_)) {
            return false;
        } else if (options_.emptyAsZero) {
            input[k] = 0.0;
        } else {
            reader_.Fail(reader_.LineOf(record, field),
                         "column " + plan_.names[k] + ": no value; use --empty-as-zero to read it as 0");
        }
    }
    return true;
}

void TableConverter::CheckAndWrite(const Record& record, const LoadSet& input, const RowAngle& angle) {
    const Field& keyField = record.fields[*plan_.columns.key];
    const std::string_view key = TrimBlanks(FieldText(keyField, fieldScratch_));
    Limits convertedLimits;
    const Limits* limits = units_.ConvertLimits(allowables_->Find(key), key, convertedLimits);
    if (limits == nullptr && !options_.allowMissing) {
        reader_.Fail(reader_.LineOf(record, keyField), "key " + QuoteField(key) + " has no allowables in " +
                                                           allowables_->name() + " (--allow-missing passes it)" +
                                                           allowables_->NearKeyNote(key, plan_.decimalMark));
    }
    const bool forward = options_.direction == RotationDirection::kGlobalToLocal;
    const RowCheck check = CheckRow(forward ? result_ : input, limits);
    summary_.Add(check, record.line, key);
    writer_.Write(
        record, [&](std::size_t i) { WriteValue(i); }, [&] { WriteCheck(check); });
    Observe(record, input, angle, limits, &check);
}

void TableConverter::Observe(const Record& record, const LoadSet& input, const RowAngle& angle, const Limits* limits,
                             const RowCheck* check) const {
    if (observer_ == nullptr) return;
    const bool forward = options_.direction == RotationDirection::kGlobalToLocal;
    observer_->Row(
        {record, angle.degrees, angle.source, forward ? input : result_, forward ? result_ : input, limits, check});
}

void TableConverter::WriteValue(std::size_t quantity) {
    char* text = out_.Room(kValueTextCapacity);
    const std::size_t length = WriteValueText(QuantityOf(result_, quantity), options_.digits, text);
    if (plan_.decimalMark != '.') UseDecimalMark(text, length, plan_.decimalMark);
    out_.Advance(length);
}

void TableConverter::WriteCheckNames() {
    if (allowables_ == nullptr) return;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!allowables_->Limited(k)) continue;
        out_.Append(plan_.delimiter);
        out_.Append(RatioColumnName(k));
    }
    out_.Append(plan_.delimiter);
    out_.Append(kStatusColumnName);
}

void TableConverter::WriteNoCheck() {
    if (allowables_ == nullptr) return;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (allowables_->Limited(k)) out_.Append(plan_.delimiter);
    }
    out_.Append(plan_.delimiter);
}

void TableConverter::WriteCheck(const RowCheck& check) {
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!allowables_->Limited(k)) continue;
        out_.Append(plan_.delimiter);
        if (!check.ratios[k]) continue;
        char* text = out_.Room(kRatioTextCapacity);
        const std::size_t length = WriteRatioText(*check.ratios[k], text);
        UseDecimalMark(text, length, plan_.decimalMark);
        out_.Advance(length);
    }
    out_.Append(plan_.delimiter);
    out_.Append(StatusText(check.status));
}

TableReport TableConverter::Report() const {
    // A check of nothing would end as a check that found nothing.
    if (allowables_ != nullptr && !summary_.AnyRow()) reader_.Fail(0, "no load rows to check");
    TableReport report;
    report.convertedRows = rows_;
    if (allowables_ != nullptr) report.check = summary_;
    if (report.check) report.check->NoteConversion(units_.LimitsNote());
    report.limitsNote = units_.LimitsNote();
    if (fallbacks_.Any()) report.angleFallbacks = fallbacks_.Text(*options_.angle, plan_.angles->tableName());
    return report;
}

}  // namespace

TableReport ConvertTable(RecordReader& reader, const ConversionSettings& options, const AnglesByKey* anglesTable,
                         const Allowables* allowables, OutputBuffer& out, ConversionObserver* observer) {
    out.UseEncoding(reader.encoding());
    Record record;
    const HeaderPlan plan = PlanHeader(reader, options, anglesTable, allowables, record);
    TableConverter converter(reader, options, allowables, out, plan, record, observer);
    if (observer != nullptr) observer->Start(ObservedColumns(plan, record));
    converter.WriteStart();
    converter.ConvertRows(record);
    return converter.Report();
}
