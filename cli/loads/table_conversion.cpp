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
#include "loads/load_hint.h"
#include "loads/load_rotation.h"
#include "loads/load_units.h"
#include "loads/page_breaks.h"
#include "loads/record_kind.h"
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
    RecordWriter(OutputBuffer& out, const TableColumns& columns, char delimiter, std::string_view lineEnd,
                 bool addsAngle)
        : out_(out),
          columns_(columns),
          delimiter_(delimiter),
          lineEnd_(lineEnd),
          addsAngle_(addsAngle),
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
    // its blank fields past the header's width come after them. In a table
    // without an angle column, `angle` comes first after the record: the
    // column's name, unit or the row's angle.
    template <typename WriteResult, typename WriteMore = void (*)()>
    void Write(
        const Record& record, std::string_view angle, WriteResult&& write, WriteMore&& writeMore = [] {}) {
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
        if (addsAngle_) {
            out_.Append(delimiter_);
            out_.Append(angle);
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
    bool addsAngle_;
    bool appendsOnly_;
    std::vector<std::size_t> resultOfField_;
};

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
        reader.Fail(header.line,
                    WithLoadHint(column + ": a column of the check would stay as it was beside loads rotated anew",
                                 LoadHint::kCheckAgain));
    }
}

// `name` as a header field of a table delimited by `delimiter`: quoted
// where it holds the delimiter, a quote or a line break, and in
// Windows-1252 where the header is, so that the next run finds it.
std::string AddedAngleName(std::string_view name, char delimiter, bool inWindows1252) {
    std::string text(name);
    if (inWindows1252) {
        if (std::optional<std::string> encoded = EncodeWindows1252(name)) text = std::move(*encoded);
    }
    if (text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

// What the header decides for every row.
struct HeaderPlan {
    TableColumns columns;
    std::array<std::string, LoadSet::size()> names;  // the load columns' names in messages
    std::string angleName;                           // the angle column's name in messages
    // The name of the angle column that the output adds, in the header's
    // encoding, when the table has none: the rows' angles come from
    // --angle, the angles or the drop's answer, and each result records
    // the angle it was made with. Empty when the table has its own.
    std::string addedAngleName;
    std::vector<ReadColumn> readColumns;  // the columns read from every row
    const AnglesByKey* angles = nullptr;  // the angle of each key, or null
    LoadUnits headerUnits;                // the units in the load columns' names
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
    plan.angles = KeyAnglesOf(anglesTable, allowables);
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
    RequireKnownUnits(reader, header.line, plan.headerUnits, plan.names);
    if (!options.units) RequireOneUnitEach(reader, header.line, plan.headerUnits, plan.names);
    RequireNoCheckColumns(reader, header, allowables != nullptr);
    RequireResultantsOfAnEarlierRun(reader, header, plan.columns);
    plan.units =
        UnitPlan(reader, {plan.headerUnits, header.line, std::nullopt, 0, true}, options, allowables, plan.names);
    if (!plan.columns.angle && !options.angle && plan.angles == nullptr) {
        reader.Fail(header.line, WithLoadHint("no " + CutText(AngleColumnName(options.angleColumn)) + " column",
                                              LoadHint::kNoAngleOption));
    }
    plan.angleName = AngleColumnName(options.angleColumn);
    if (!plan.columns.angle)
        plan.addedAngleName = AddedAngleName(plan.angleName, plan.delimiter, plan.headerInWindows1252);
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
          writer_(out, plan.columns, plan.delimiter, plan.lineEnd, !plan.addedAngleName.empty()),
          units_(plan.units),
          kinds_(plan.columns, plan.decimalMark),
          rowWidth_(plan.columns.width, plan.readColumns),
          pages_(reader.linesBeforeHeader().empty() ? header.raw
                                                    : std::string_view(reader.linesBeforeHeader().front().text),
                 header, plan.delimiter),
          decimalMark_(plan.decimalMark),
          markFromRows_(plan.delimiter == '\t' && !options.decimalMark) {}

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
    RecordClassifier kinds_;
    RowWidth rowWidth_;
    PageBreaks pages_;
    std::vector<LineBeforeHeader> pageLines_;

    std::string fieldScratch_;
    std::string numberScratch_;
    std::string angleScratch_;   // an angle cell in Windows-1252, as UTF-8
    std::size_t keyedLine_ = 0;  // the last row with a key, 0 before it
    char decimalMark_;
    bool markFromRows_;  // decimalMark_ still to be read from the first row of loads
    char angleText_[kValueTextCapacity];
    LoadSet result_{};
    CheckSummary summary_;
    std::size_t rows_ = 0;
    AngleFallbacks fallbacks_;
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
        [&] { WriteCheckNames(); });
}

void TableConverter::ConvertRows(Record& record) {
    bool afterHeader = true;
    bool afterRepeatedHeader = false;
    while (reader_.Next(record)) {
        const bool rightAfterRepeatedHeader = std::exchange(afterRepeatedHeader, false);
        if (rightAfterRepeatedHeader && pages_.IsUnitsRow(record)) {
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
        RequireResultantCells(record);
        units_.ConvertLoads(input);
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
    const LoadUnits units = UnitsRowUnits(record, plan_.columns);
    RequireKnownUnits(reader_, record.line, units, plan_.names);
    RequireUnitsAgree(reader_, record.line, plan_.headerUnits, units, plan_.names);
    if (!options_.units) RequireOneUnitEach(reader_, record.line, units, plan_.names);
    RequireDegreesIn(record);
    units_ = PlanUnits(units, record.line);
    pages_.KeepUnitsRow(record);
    WriteUnitsRowText(record);
}

void TableConverter::WriteUnitsRowText(const Record& record) {
    const bool inWindows1252 = plan_.headerInWindows1252 || !IsValidUtf8(record.raw);
    writer_.Write(
        record, "deg",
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
    if (anyComma) decimalMark_ = ',';
}

void TableConverter::RequireDegreesIn(const Record& record) {
    if (!plan_.columns.angle || *plan_.columns.angle >= record.fields.size()) return;
    const Field& field = record.fields[*plan_.columns.angle];
    std::string decoded;
    const std::string_view unit = TrimBlanks(TextAsUtf8(FieldText(field, fieldScratch_), decoded));
    if (IsDegreeUnit(unit)) return;
    reader_.Fail(reader_.LineOf(record, field), "column " + plan_.angleName + ": " + QuoteField(unit) +
                                                    " in the units row; the angle must be in degrees");
}

void TableConverter::RequireNoOtherUnitsRow(const Record& record) {
    if (!rowWidth_.Fits(record, fieldScratch_) ||
        kinds_.Classify(FieldTexts(record), RecordPlace::kRightAfterHeader) != RecordKind::kUnitsRow) {
        return;
    }
    if (pages_.hasUnitsRow()) {
        reader_.Fail(record.line, "a units row other than the first one, on line " +
                                      std::to_string(pages_.unitsRow().line) +
                                      ": repeat that one after every header, or convert the pages one at a time");
    }
    reader_.Fail(record.line,
                 "a units row after the header repeated, where the first header has none: give the "
                 "first page the same units row, or convert the pages one at a time");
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
            const std::string problem = AngleProblem(value, text);
            if (!problem.empty())
                reader_.Fail(reader_.LineOf(record, field), "column " + plan_.angleName + ": " + problem);
            angle = value;
        } else if (!IsBlankText(text)) {
            reader_.Fail(reader_.LineOf(record, field),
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
            reader_.LineOf(record, key),
            WithLoadHint("key " + QuoteField(text) + " is not in " + angles->tableName() + ", the row has no angle",
                         LoadHint::kNoFallbackAngle, angles->NearKeyNote(text, decimalMark_)));
    }
    reader_.Fail(reader_.LineOf(record, record.fields[*columns.angle]),
                 WithLoadHint("column " + plan_.angleName + ": no value", LoadHint::kNoAngleOption));
}

bool TableConverter::ReadLoadsOfRow(const Record& record, LoadSet& input) {
    for (std::size_t k = 0; k < input.size(); ++k) {
        const Field& field = record.fields[plan_.columns.components[k]];
        const std::string_view text = FieldText(field, fieldScratch_);
        if (TryReadTableNumber(text, decimalMark_, numberScratch_, &input[k])) continue;
        if (!IsBlankText(text)) {
            reader_.Fail(reader_.LineOf(record, field),
                         LoadNotANumberMessage(plan_.names[k], text, decimalMark_, plan_.delimiter));
        } else if (IsBlankRecord(record, numberScratch_)) {
            return false;
        } else {
            RequireSomeLoad(record);
            if (!options_.emptyAsZero) {
                reader_.Fail(reader_.LineOf(record, field),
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
    const std::string group = keyedLine_ == 0
                                  ? std::string()
                                  : "the rows under line " + std::to_string(keyedLine_) + " look like its load cases: ";
    reader_.Fail(reader_.LineOf(record, field),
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
        reader_.Fail(reader_.LineOf(record, field),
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
        reader_.Fail(reader_.LineOf(record, keyField),
                     WithLoadHint("key " + QuoteField(key) + " has no allowables in " + allowables_->name(),
                                  LoadHint::kAllowMissing, allowables_->NearKeyNote(key, decimalMark_)));
    }
    const bool forward = options_.direction == RotationDirection::kGlobalToLocal;
    const RowCheck check =
        forward ? CheckRow(input, angle.degrees, result_, limits) : CheckRow(input, std::nullopt, input, limits);
    summary_.Add(check, record.line, key);
    writer_.Write(
        record, angleText, [&](std::size_t i) { WriteValue(i); }, [&] { WriteCheck(check); });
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
        UseDecimalMark(text, length, decimalMark_);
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
    if (report.check) {
        report.check->AddNote(units_.LimitsNote());
        report.check->AddNote(allowables_->NoLimitNote());
        report.check->AddNote(allowables_->notRead());
    }
    report.limitsNote = units_.LimitsNote();
    if (fallbacks_.Any()) {
        report.angleFallbacks = fallbacks_;
        report.angleFallbacks->Describe(*options_.angle, plan_.angles->tableName());
    }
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
    TableReport report = converter.Report();
    if (anglesTable != nullptr) report.anglesNotRead = anglesTable->notRead();
    return report;
}
