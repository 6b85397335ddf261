#include "loads/table_conversion.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "load_ratio.h"
#include "loads/angle_fallbacks.h"
#include "loads/load_rotation.h"
#include "loads/load_units.h"
#include "loads/table_header.h"
#include "loads/value_text.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_message.h"
#include "table/field_quote.h"
#include "table/table_number.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
    // the results.
    template <typename WriteResult, typename WriteMore = void (*)()>
    void Write(
        const Record& record, WriteResult&& write, WriteMore&& writeMore = [] {}) {
        if (appendsOnly_) {
            out_.Append(record.raw);
        } else {
            const char* copied = record.raw.data();
            for (std::size_t f = 0; f < record.fields.size(); ++f) {
                if (resultOfField_[f] == kPassedThrough) continue;
                const Field& field = record.fields[f];
                out_.Append(std::string_view(copied, static_cast<std::size_t>(field.raw.data() - copied)));
                write(resultOfField_[f]);
                copied = field.raw.data() + field.raw.size();
            }
            const char* const end = record.raw.data() + record.raw.size();
            out_.Append(std::string_view(copied, static_cast<std::size_t>(end - copied)));
        }
        for (std::size_t i = 0; i < columns_.resultCount; ++i) {
            if (columns_.results[i]) continue;
            out_.Append(delimiter_);
            write(i);
        }
        writeMore();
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
    if (record.fields.size() != columns.width) return false;
    for (const std::size_t index : columns.components) {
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

}  // namespace

TableReport ConvertTable(RecordReader& reader, const ConversionSettings& options, const AnglesByKey* anglesTable,
                         const Allowables* allowables, OutputBuffer& out) {
    const char delimiter = reader.delimiter();
    const std::string_view lineEnd = reader.usesCrLf() ? "\r\n" : "\n";
    const char decimalMark = DecimalMarkOf(reader, options.decimalMark);
    out.UseEncoding(reader.encoding());

    // Step 1: the header names the columns.
    Record record;
    if (!reader.Next(record)) reader.Fail(0, "no header line");
    // The angle of each key: the --angles table's, else the allowables'.
    const AnglesByKey* const angles = anglesTable != nullptr                          ? anglesTable
                                      : allowables != nullptr && allowables->angles() ? &*allowables->angles()
                                                                                      : nullptr;
    const std::string keyName = !options.keyName.empty() ? options.keyName
                                : anglesTable != nullptr ? anglesTable->keyName()
                                : allowables != nullptr  ? allowables->keyName()
                                                         : std::string();
    const std::array<std::string, 6> names = LoadColumnNames(options);
    const TableColumns columns = FindColumns(reader, record, options, keyName,
                                             anglesTable != nullptr ? "the angles table" : "the allowables table");
    const LoadUnits headerUnits = HeaderUnits(record, columns);
    RequireOneUnitEach(reader, record.line, headerUnits, names);
    RequireNoCheckColumns(reader, record, allowables != nullptr);
    if (allowables != nullptr) {
        RequireSameUnits(reader, headerUnits, std::nullopt, *allowables, names);
    }
    if (!columns.angle && !options.angle && angles == nullptr)
        reader.Fail(record.line, "no Angle column and no --angle");
    const std::string angleName = options.angleColumn.empty() ? "Angle" : options.angleColumn;
    RecordWriter writer(out, columns, delimiter, lineEnd);

    // Step 2: the title and notes, then the header with the names of the
    // results.
    if (reader.hasByteOrderMark()) out.Append(kByteOrderMark);
    for (const LineBeforeHeader& line : reader.linesBeforeHeader()) {
        out.Append(line.text);
        out.Append(lineEnd);
        for (std::size_t i = 0; i < line.emptyLinesAfter; ++i) out.Append(lineEnd);
    }
    // The check's columns follow the results: a ratio for each limit column
    // of the allowables, then the status.
    const auto writeCheckNames = [&] {
        if (allowables == nullptr) return;
        for (std::size_t k = 0; k < kQuantityCount; ++k) {
            if (!allowables->Limited(k)) continue;
            out.Append(delimiter);
            out.Append(RatioColumnName(k));
        }
        out.Append(delimiter);
        out.Append(kStatusColumnName);
    };
    const auto writeNoCheck = [&] {
        if (allowables == nullptr) return;
        for (std::size_t k = 0; k < kQuantityCount; ++k) {
            if (allowables->Limited(k)) out.Append(delimiter);
        }
        out.Append(delimiter);
    };
    // A result column that the input has keeps its name as written.
    writer.Write(
        record,
        [&](std::size_t i) {
            out.Append(columns.results[i] ? record.fields[*columns.results[i]].raw
                                          : std::string_view(columns.resultNames[i]));
        },
        writeCheckNames);

    // Step 3: each record in, rotated, out.
    std::string fieldScratch;
    std::string numberScratch;
    LoadSet result{};
    const auto writeValue = [&](std::size_t i) {
        const double value = QuantityOf(result, i);
        char* text = out.Room(kValueTextCapacity);
        const std::size_t length = WriteValueText(value, options.digits, text);
        if (decimalMark != '.') UseDecimalMark(text, length, decimalMark);
        out.Advance(length);
    };

    CheckSummary summary;
    std::size_t rows = 0;
    AngleFallbacks fallbacks;
    bool afterHeader = true;
    while (reader.Next(record)) {
        if (afterHeader) {
            afterHeader = false;
            if (IsUnitsRow(record, columns, fieldScratch)) {
                const LoadUnits units = UnitsRowUnits(record, columns);
                RequireOneUnitEach(reader, record.line, units, names);
                if (allowables != nullptr) RequireSameUnits(reader, units, record.line, *allowables, names);
                writer.Write(
                    record,
                    [&](std::size_t i) {
                        // The three units of a resultant agree: the run
                        // stops on a units row where they do not.
                        out.Append(
                            record.fields[columns.components[i < LoadSet::size() ? i : FirstComponentOf(i)]].raw);
                    },
                    writeNoCheck);
                continue;
            }
        }
        if (record.fields.size() != columns.width) {
            if (IsBlankRecord(record, fieldScratch)) {
                writer.PassThrough(record);
                continue;
            }
            reader.Fail(record.line, WidthMessage(record.fields.size(), columns.width));
        }

        // Step 3a: the angle: the row's own, else its key's, else --angle.
        std::optional<double> angle;
        if (columns.angle) {
            const Field& field = record.fields[*columns.angle];
            const std::string_view text = FieldText(field, fieldScratch);
            double value;
            if (TryReadTableNumber(text, decimalMark, numberScratch, &value)) {
                angle = value;
            } else if (!IsBlankText(text)) {
                reader.Fail(reader.LineOf(record, field), NotANumberMessage(angleName, text, decimalMark, delimiter));
            }
        }
        if (!angle && angles != nullptr) angle = angles->Find(FieldText(record.fields[*columns.key], fieldScratch));
        // Counted once the row is known to hold loads.
        const bool tookAngleOption = !angle && angles != nullptr && options.angle;
        if (!angle) angle = options.angle;
        if (!angle) {
            if (IsBlankRecord(record, fieldScratch)) {
                writer.PassThrough(record);
                continue;
            }
            if (angles != nullptr) {
                const Field& key = record.fields[*columns.key];
                reader.Fail(reader.LineOf(record, key), "key " + QuoteField(TrimBlanks(FieldText(key, fieldScratch))) +
                                                            " is not in " + angles->tableName() +
                                                            ", the row has no angle and there is no --angle");
            }
            reader.Fail(reader.LineOf(record, record.fields[*columns.angle]),
                        "column " + angleName + ": no value and no --angle");
        }

        // The matrix is looked up now: when its slot is not in the cache,
        // the wait for it overlaps the reading of the loads.
        const RotationMatrix& matrix = CachedRotationMatrix(*angle);

        // Step 3b: the loads; an empty one is 0 only when asked for.
        LoadSet input;
        bool blankRecord = false;
        for (std::size_t k = 0; k < input.size() && !blankRecord; ++k) {
            const Field& field = record.fields[columns.components[k]];
            const std::string_view text = FieldText(field, fieldScratch);
            if (TryReadTableNumber(text, decimalMark, numberScratch, &input[k])) continue;
            if (!IsBlankText(text)) {
                reader.Fail(reader.LineOf(record, field),
                            LoadNotANumberMessage(names[k], text, decimalMark, delimiter));
            } else if (IsBlankRecord(record, numberScratch)) {
                blankRecord = true;
            } else if (options.emptyAsZero) {
                input[k] = 0.0;
            } else {
                reader.Fail(reader.LineOf(record, field),
                            "column " + names[k] + ": no value; use --empty-as-zero to read it as 0");
            }
        }
        if (blankRecord) {
            writer.PassThrough(record);
            continue;
        }
        if (tookAngleOption) fallbacks.Add(FieldText(record.fields[*columns.key], fieldScratch));
        result = RotateLoads(input, matrix, options.direction);
        ++rows;
        if (allowables == nullptr) {
            writer.Write(record, writeValue);
            continue;
        }

        // Step 3c: the check of the local loads, read or computed.
        const Field& keyField = record.fields[*columns.key];
        const std::string_view key = TrimBlanks(FieldText(keyField, fieldScratch));
        const Limits* limits = allowables->Find(key);
        if (limits == nullptr && !options.allowMissing) {
            reader.Fail(reader.LineOf(record, keyField), "key " + QuoteField(key) + " has no allowables in " +
                                                             allowables->name() + " (--allow-missing passes it)");
        }
        const bool forward = options.direction == RotationDirection::kGlobalToLocal;
        const RowCheck check = CheckRow(forward ? result : input, limits);
        summary.Add(check, record.line, key);
        writer.Write(record, writeValue, [&] {
            for (std::size_t k = 0; k < kQuantityCount; ++k) {
                if (!allowables->Limited(k)) continue;
                out.Append(delimiter);
                if (!check.ratios[k]) continue;
                char* text = out.Room(kRatioTextCapacity);
                const std::size_t length = WriteRatioText(*check.ratios[k], text);
                UseDecimalMark(text, length, decimalMark);
                out.Advance(length);
            }
            out.Append(delimiter);
            out.Append(StatusText(check.status));
        });
    }
    // A check of nothing would end as a check that found nothing.
    if (allowables != nullptr && !summary.AnyRow()) {
        reader.Fail(0, "no load rows to check");
    }
    TableReport report;
    report.convertedRows = rows;
    if (allowables != nullptr) report.check = summary;
    if (fallbacks.Any()) report.angleFallbacks = fallbacks.Text(*options.angle, angles->tableName());
    return report;
}
