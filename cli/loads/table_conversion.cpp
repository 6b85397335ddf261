#include "loads/table_conversion.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "angle_bound.h"
#include "loads/angle_column.h"
#include "loads/angle_fallbacks.h"
#include "loads/check_columns.h"
#include "loads/column_units.h"
#include "loads/header_plan.h"
#include "loads/load_field_message.h"
#include "loads/load_hint.h"
#include "loads/load_rotation.h"
#include "loads/output_value_text.h"
#include "loads/page_breaks.h"
#include "loads/record_kind.h"
#include "loads/record_writer.h"
#include "loads/row_width.h"
#include "loads/unit_plan.h"
#include "table/blank_text.h"
#include "table/field_message.h"
#include "table/field_quote.h"
#include "table/table_number.h"
#include "table/windows1252_text.h"

namespace {

// The angle of a row, and whether it is --angle taken because the angles
// have none for the row's key.
struct RowAngle {
    double degrees = 0.0;
    bool fallback = false;
    AngleSource source = AngleSource::kColumn;
};

// Converts the rows of one table after its header, as ConvertTable says.
class TableConverter {
public:
    TableConverter(TableSource& reader, const LoadsSettings& options, const Allowables* allowables, OutputBuffer& out,
                   const HeaderPlan& plan, const Record& header, ConversionObserver* observer)
        : reader_(reader),
          options_(options),
          allowables_(allowables),
          out_(out),
          observer_(observer),
          plan_(plan),
          writer_(out, plan.columns, plan.delimiter, plan.lineEnd, !plan.addedAngleName.empty()),
          checkColumns_(out, allowables, plan.delimiter),
          units_(plan.units),
          unitsRowEncoding_(plan.nameEncoding),
          kinds_(plan.columns, plan.decimalMark),
          rowWidth_(plan.columns.width, plan.readColumns),
          pages_(reader.linesBeforeHeader().empty() ? header.raw
                                                    : std::string_view(reader.linesBeforeHeader().front().text),
                 header, plan.delimiter),
          decimalMark_(plan.decimalMark),
          markFromRows_(plan.delimiter == '\t' && !options.decimalMark),
          holdsResultants_(plan.columns.results[kForceResultant] || plan.columns.results[kMomentResultant]),
          summary_(reader.placeKind()) {}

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
    // The units row `record` as written, again after each repeated header.
    void WriteUnitsRowText(const Record& record);
    // A page break (page_breaks.h) that `record` starts, passed through
    // with its header written as the first; true when it ends with the
    // header.
    bool PassPageBreak(Record& record);
    // Fails for the angle column's unit in the units row `record` that is
    // not one of degrees.
    void RequireDegreesIn(const Record& record);
    // Fails for `record`, right after a repeated header, that is a units
    // row other than the first page's: the page's loads would be read in
    // the first page's units.
    void RequireNoOtherUnitsRow(const Record& record);
    // A tab-separated table without --decimal: the first row of loads
    // decides, with a decimal comma when each of its load and angle cells
    // reads with one, one at least has a comma, and none reads with a full
    // stop or could be a thousands separator ("1,234"); a full stop
    // otherwise, whose numbers then get the --decimal hint where they have
    // a comma.
    void DecideDecimalMark(const Record& record);
    // The units' conversion with the units row's `rowUnits` on `rowLine`,
    // or without a units row.
    UnitPlan PlanUnits(const std::optional<LoadUnits>& rowUnits, std::size_t rowLine) const;
    // Step 3a: the row's own angle, else its key's, else --angle; none for a
    // blank row. Fails for a row without an angle.
    std::optional<RowAngle> AngleOfRow(const Record& record);
    // Step 3b: the loads; an empty one is 0 only when asked for. False for
    // a blank row.
    bool ReadLoadsOfRow(const Record& record, LoadSet& input);
    // Fails for a row that is not blank but has every load cell empty
    // (a note under the data, or loads never filled in): such a row cannot
    // be told from a nozzle left unchecked, and --empty-as-zero would make
    // a note a row of zeros. Returns for a row with a load.
    void RequireSomeLoad(const Record& record);
    // Fails for a row with a blank key, whose angle or allowables need
    // one: a report that writes the key on the first row of its group.
    void RequireKey(const Record& record);
    // Fails for a load row whose F or M column holds text, not a
    // resultant: a column of the engineer's own that F or M would replace.
    void RequireResultantCells(const Record& record);
    // Step 3c: the check of the local loads, read or computed.
    void CheckAndWrite(const Record& record, const LoadSet& input, const RowAngle& angle, std::string_view angleText);
    // The text of the angle `degrees` for the added angle column: the
    // fewest digits that read back to exactly the angle used, with the
    // table's decimal mark; empty when the table has its own angle column.
    std::string_view AngleText(double degrees);
    // Tells the observer, if any, of a converted row.
    void Observe(const Record& record, const LoadSet& input, const RowAngle& angle, const Limits* limits,
                 const RowCheck* check) const;
    void WriteValue(std::size_t quantity);

    TableSource& reader_;
    const LoadsSettings& options_;
    const Allowables* allowables_;
    OutputBuffer& out_;
    ConversionObserver* observer_;
    const HeaderPlan& plan_;
    RecordWriter writer_;
    CheckColumns checkColumns_;
    UnitPlan units_;
    NameEncoding unitsRowEncoding_;  // of the units written into the units row
    RecordClassifier kinds_;
    RowWidth rowWidth_;
    PageBreaks pages_;
    std::vector<LineBeforeHeader> pageLines_;

    std::string fieldScratch_;
    std::string numberScratch_;
    std::string angleScratch_;   // an angle cell in Windows-1252, as UTF-8
    std::size_t keyedLine_ = 0;  // the last row with a key, 0 before it
    char decimalMark_;
    bool markFromRows_;     // decimalMark_ still to be read from the first row of loads
    bool holdsResultants_;  // the input has an F or M column, whose cells RequireResultantCells reads
    char angleText_[kValueTextCapacity];
    LoadSet result_{};
    CheckSummary summary_;
    std::size_t rows_ = 0;
    AngleFallbacks fallbacks_;
    std::array<std::string, 6> unitsRowUnits_;  // TableReport's
};

void TableConverter::WriteStart() {
    RequireNoValuesBeforeHeader(reader_, kinds_, plan_.headerLine, "loads");
    if (reader_.hasByteOrderMark()) out_.Append(kUtf8ByteOrderMark);
    for (const LineBeforeHeader& line : reader_.linesBeforeHeader()) {
        out_.Append(line.text);
        out_.Append(plan_.lineEnd);
        for (std::size_t i = 0; i < line.emptyLinesAfter; ++i) out_.Append(plan_.lineEnd);
    }
    WriteHeader(pages_.header());
}

void TableConverter::WriteHeader(const Record& header) {
    // A result column that the input has keeps its name as written where
    // that name gives this run's unit; elsewhere it takes this run's name.
    const TableColumns& columns = plan_.columns;
    writer_.Write(
        header, plan_.addedAngleName,
        [&](std::size_t i) {
            const bool holds =
                columns.results[i] &&
                ResultNameHolds(FieldText(header.fields[*columns.results[i]], fieldScratch_), columns.resultNames[i]);
            out_.Append(holds ? header.fields[*columns.results[i]].raw : std::string_view(columns.resultNames[i]));
        },
        [&] { checkColumns_.WriteNames(); });
}

void TableConverter::ConvertRows(Record& record) {
    bool afterHeader = true;
    bool afterRepeatedHeader = false;
    while (reader_.Next(record)) {
        const bool rightAfterRepeatedHeader = std::exchange(afterRepeatedHeader, false);
        if (rightAfterRepeatedHeader && pages_.RepeatsUnitsRow(record)) {
            WriteUnitsRowText(pages_.unitsRow());
            continue;
        }
        if (pages_.Starts(record)) {
            afterRepeatedHeader = PassPageBreak(record);
            continue;
        }
        if (rightAfterRepeatedHeader) RequireNoOtherUnitsRow(record);
        if (std::exchange(afterHeader, false)) {
            if (rowWidth_.Fits(record, fieldScratch_) &&
                kinds_.Classify(FieldTexts(record), RecordPlace::kRightAfterHeader) == RecordKind::kUnitsRow) {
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
        if (markFromRows_) DecideDecimalMark(record);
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
        if (holdsResultants_) RequireResultantCells(record);
        units_.loads().Apply(input);
        result_ = RotateLoads(input, matrix, options_.direction);
        ++rows_;
        const std::string_view angleText = AngleText(angle->degrees);
        if (allowables_ == nullptr) {
            writer_.Write(record, angleText, [&](std::size_t i) { WriteValue(i); });
            Observe(record, input, *angle, nullptr, nullptr);
        } else {
            CheckAndWrite(record, input, *angle, angleText);
        }
    }
}

void TableConverter::WriteUnitsRow(const Record& record) {
    const LoadUnits units = ReadUnitsRowUnits(reader_, record, plan_.columns, plan_.names);
    RequireUnitsAgree(reader_, record, plan_.columns, plan_.headerUnits, units, plan_.names);
    if (!options_.units) RequireOneUnitEach(reader_, record.line, units, plan_.names);
    RequireDegreesIn(record);
    units_ = PlanUnits(units, record.line);
    for (std::size_t k = 0; k < units.size(); ++k) {
        if (units[k] && !plan_.headerUnits[k]) unitsRowUnits_[k] = units[k]->text;
    }
    pages_.KeepUnitsRow(record);
    // The units of --units are written in Windows-1252 when the header or
    // the row is in it.
    if (plan_.nameEncoding == NameEncoding::kUtf8) unitsRowEncoding_ = NameEncodingOf(record.raw);
    WriteUnitsRowText(record);
}

void TableConverter::WriteUnitsRowText(const Record& record) {
    writer_.Write(
        record, "deg",
        [&](std::size_t i) {
            if (options_.units) {
                out_.Append(WrittenResultUnit(*options_.units, i, unitsRowEncoding_));
                return;
            }
            // The three units of a resultant agree: the run stops on a
            // units row where they do not.
            const std::size_t component = i < LoadSet::size() ? i : FirstComponentOf(i);
            out_.Append(record.fields[plan_.columns.components[component]].raw);
        },
        [&] { checkColumns_.WriteNone(); });
}

bool TableConverter::PassPageBreak(Record& record) {
    const PageBreakEnd end = ReadPageBreak(
        reader_, pages_,
        [&](const Record& row) {
            return kinds_.Classify(FieldTexts(row), RecordPlace::kInPageBreak) == RecordKind::kLoadRow;
        },
        "loads", record, pageLines_);
    for (const LineBeforeHeader& line : pageLines_) {
        out_.Append(line.text);
        for (std::size_t i = 0; i <= line.emptyLinesAfter; ++i) out_.Append(plan_.lineEnd);
    }
    if (end == PageBreakEnd::kEndOfInput) return false;
    out_.Append(pages_.FormFeedsBeforeHeader(record));
    WriteHeader(pages_.header());
    return true;
}

void TableConverter::DecideDecimalMark(const Record& record) {
    if (IsBlankRecord(record, fieldScratch_)) return;
    markFromRows_ = false;
    std::vector<std::size_t> cells(plan_.columns.components.begin(), plan_.columns.components.end());
    if (plan_.columns.angle) cells.push_back(*plan_.columns.angle);
    bool anyComma = false;
    for (const std::size_t index : cells) {
        if (index >= record.fields.size()) continue;
        const std::string_view text = TrimBlanks(FieldText(record.fields[index], fieldScratch_));
        if (text.empty()) continue;
        double value;
        if (TryReadTableNumber(text, '.', numberScratch_, &value)) {
            if (text.find('.') != std::string_view::npos) return;
            continue;
        }
        const std::string_view number = AngleNumberText(text, angleScratch_);
        if (!TryReadTableNumber(number, ',', numberScratch_, &value)) return;
        const std::size_t comma = number.find(',');
        if (comma != std::string_view::npos && number.size() - comma == 4) return;  // "1,234": thousands, or not
        anyComma = true;
    }
    if (anyComma) {
        decimalMark_ = ',';
        out_.UseTableLayout(plan_.delimiter, decimalMark_);
    }
}

void TableConverter::RequireDegreesIn(const Record& record) {
    if (!plan_.columns.angle || *plan_.columns.angle >= record.fields.size()) return;
    const Field& field = record.fields[*plan_.columns.angle];
    std::string decoded;
    const std::string_view unit = TrimBlanks(TextAsUtf8(FieldText(field, fieldScratch_), decoded));
    if (IsDegreeUnit(unit)) return;
    reader_.Fail(reader_.PlaceOf(record, field), "column " + plan_.angleName + ": " + QuoteField(unit) +
                                                     " in the units row; the angle must be in degrees");
}

void TableConverter::RequireNoOtherUnitsRow(const Record& record) {
    if (!rowWidth_.Fits(record, fieldScratch_) ||
        kinds_.Classify(FieldTexts(record), RecordPlace::kRightAfterHeader) != RecordKind::kUnitsRow) {
        return;
    }
    reader_.Fail(record.line,
                 OtherUnitsRowProblem(pages_, reader_.placeKind(), ", or convert the pages one at a time"));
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
        if (TryReadTableNumber(AngleNumberText(text, angleScratch_), decimalMark_, numberScratch_, &value)) {
            // Asked first, so that a row's angle builds no text.
            if (!IsPlausibleAngle(value)) {
                reader_.Fail(reader_.PlaceOf(record, field),
                             "column " + plan_.angleName + ": " + AngleProblem(value, text));
            }
            angle = value;
        } else if (!IsBlankText(text)) {
            reader_.Fail(reader_.PlaceOf(record, field),
                         NotANumberMessage(plan_.angleName, text, decimalMark_, plan_.delimiter));
        }
    }
    if (columns.key && !IsBlankText(FieldText(record.fields[*columns.key], fieldScratch_))) keyedLine_ = record.line;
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
    RequireSomeLoad(record);
    if (angles != nullptr) {
        RequireKey(record);
        const Field& key = record.fields[*columns.key];
        const std::string_view text = TrimBlanks(FieldText(key, fieldScratch_));
        reader_.Fail(
            reader_.PlaceOf(record, key),
            WithLoadHint("key " + QuoteField(text) + " is not in " + angles->tableName() + ", the row has no angle",
                         LoadHint::kNoFallbackAngle, angles->NearKeyNote(text, decimalMark_)));
    }
    reader_.Fail(reader_.PlaceOf(record, record.fields[*columns.angle]),
                 WithLoadHint("column " + plan_.angleName + ": no value", LoadHint::kNoAngleOption));
}

bool TableConverter::ReadLoadsOfRow(const Record& record, LoadSet& input) {
    for (std::size_t k = 0; k < input.size(); ++k) {
        const Field& field = record.fields[plan_.columns.components[k]];
        const std::string_view text = FieldText(field, fieldScratch_);
        if (TryReadTableNumber(text, decimalMark_, numberScratch_, &input[k])) continue;
        if (!IsBlankText(text)) {
            reader_.Fail(reader_.PlaceOf(record, field),
                         LoadNotANumberMessage(plan_.names[k], text, decimalMark_, plan_.delimiter));
        } else if (IsBlankRecord(record, numberScratch_)) {
            return false;
        } else {
            RequireSomeLoad(record);
            if (!options_.emptyAsZero) {
                reader_.Fail(reader_.PlaceOf(record, field),
                             WithLoadHint("column " + plan_.names[k] + ": no value", LoadHint::kEmptyAsZero));
            }
            input[k] = 0.0;
        }
    }
    return true;
}

void TableConverter::RequireSomeLoad(const Record& record) {
    std::optional<std::string_view> first;
    for (const Field& field : record.fields) {
        const std::string_view text = TrimBlanks(FieldText(field, fieldScratch_));
        if (!text.empty()) {
            first = text;
            break;
        }
    }
    for (const std::size_t index : plan_.columns.components) {
        if (index < record.fields.size() && !IsBlankText(FieldText(record.fields[index], numberScratch_))) return;
    }
    reader_.Fail(record.line, QuoteField(first.value_or("")) + " has no loads; remove the note, or fill in the loads");
}

void TableConverter::RequireKey(const Record& record) {
    const Field& field = record.fields[*plan_.columns.key];
    if (!IsBlankText(FieldText(field, fieldScratch_))) return;
    const std::string_view name = TrimBlanks(FieldText(pages_.header().fields[*plan_.columns.key], fieldScratch_));
    const std::string group =
        keyedLine_ == 0 ? std::string()
                        : "the rows under " + LineText(reader_.placeKind(), keyedLine_) + " look like its load cases: ";
    reader_.Fail(reader_.PlaceOf(record, field),
                 "column " + CutText(name) + ": no key; " + group + "write the key on every row");
}

void TableConverter::RequireResultantCells(const Record& record) {
    for (const std::size_t k : {kForceResultant, kMomentResultant}) {
        const std::optional<std::size_t> index = plan_.columns.results[k];
        if (!index || *index >= record.fields.size()) continue;
        const Field& field = record.fields[*index];
        const std::string_view text = FieldText(field, fieldScratch_);
        if (HoldsResultantText(text, decimalMark_, numberScratch_)) continue;
        const std::string cell = QuoteField(TrimBlanks(text));
        const std::string_view name = TrimBlanks(FieldText(pages_.header().fields[*index], fieldScratch_));
        reader_.Fail(reader_.PlaceOf(record, field),
                     "column " + CutText(name) + ": " + cell + " is not a number, and the converter writes its " +
                         (IsForce(k) ? "force" : "moment") + " resultant in this column; rename the column to keep it");
    }
}

std::string_view TableConverter::AngleText(double degrees) {
    if (plan_.addedAngleName.empty()) return {};
    const std::size_t length = WriteAngleText(degrees, angleText_);
    if (decimalMark_ != '.') UseDecimalMark(angleText_, length, decimalMark_);
    return std::string_view(angleText_, length);
}

void TableConverter::CheckAndWrite(const Record& record, const LoadSet& input, const RowAngle& angle,
                                   std::string_view angleText) {
    const Field& keyField = record.fields[*plan_.columns.key];
    const std::string_view key = TrimBlanks(FieldText(keyField, fieldScratch_));
    Limits convertedLimits;
    const Limits* limits = units_.ConvertLimits(allowables_->Find(key), key, convertedLimits);
    if (limits == nullptr && !options_.allowMissing) {
        RequireKey(record);
        reader_.Fail(reader_.PlaceOf(record, keyField),
                     WithLoadHint("key " + QuoteField(key) + " has no allowables in " + allowables_->name(),
                                  LoadHint::kAllowMissing, allowables_->NearKeyNote(key, decimalMark_)));
    }
    const bool forward = options_.direction == RotationDirection::kGlobalToLocal;
    const RowCheck check =
        forward ? CheckRow(input, angle.degrees, result_, limits) : CheckRow(input, std::nullopt, input, limits);
    summary_.Add(check, record.line, key);
    writer_.Write(
        record, angleText, [&](std::size_t i) { WriteValue(i); }, [&] { checkColumns_.Write(check, decimalMark_); });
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
    if (decimalMark_ != '.') UseDecimalMark(text, length, decimalMark_);
    out_.Advance(length);
}

TableReport TableConverter::Report() const {
    // A check of nothing would end as a check that found nothing.
    if (allowables_ != nullptr && !summary_.AnyRow()) reader_.Fail(0, "no load rows to check");
    TableReport report;
    report.convertedRows = rows_;
    if (allowables_ != nullptr) report.check = summary_;
    if (report.check) {
        report.check->AddNote(units_.LimitsNote());
        report.check->AddNote(allowables_->NoLimitNote());
        report.check->AddNote(allowables_->notRead());
    }
    report.limitsNote = units_.LimitsNote();
    report.unitsRowUnits = unitsRowUnits_;
    if (fallbacks_.Any()) {
        report.angleFallbacks = fallbacks_;
        report.angleFallbacks->Describe(*options_.angle, plan_.angles->tableName());
    }
    return report;
}

}  // namespace

TableReport ConvertTable(TableSource& reader, const LoadsSettings& options, const AnglesByKey* anglesTable,
                         const Allowables* allowables, OutputBuffer& out, ConversionObserver* observer) {
    out.UseEncoding(reader.encoding());
    Record record;
    const HeaderPlan plan = PlanHeader(reader, options, anglesTable, allowables, record);
    out.UseTableLayout(plan.delimiter, plan.decimalMark);
    TableConverter converter(reader, options, allowables, out, plan, record, observer);
    if (observer != nullptr) observer->Start(ObservedColumns(plan, record, reader.placeKind()));
    converter.WriteStart();
    converter.ConvertRows(record);
    TableReport report = converter.Report();
    if (anglesTable != nullptr) report.anglesNotRead = anglesTable->notRead();
    return report;
}
