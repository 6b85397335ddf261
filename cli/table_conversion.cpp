#include "table_conversion.h"

#include <optional>
#include <string>
#include <string_view>

#include "blank_text.h"
#include "column_name.h"
#include "converter_error.h"
#include "load_ratio.h"
#include "load_rotation.h"
#include "strict_number.h"
#include "table_header.h"
#include "value_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads the number in `field`, or fails naming the column.
double ReadNumberField(const RecordReader& reader, const Record& record, const Field& field, const char* column,
                       std::string& scratch) {
    const std::string_view text = FieldText(field, scratch);
    if (const std::optional<double> value = ReadStrictNumber(text)) return *value;
    reader.Fail(reader.LineOf(record, field),
                std::string("column ") + column + ": \"" + std::string(text) + "\" is not a number");
}

void AppendValue(OutputBuffer& out, char delimiter, double value, DigitStyle digits) {
    out.Append(delimiter);
    out.Advance(WriteValueText(value, digits, out.Room(kValueTextCapacity)));
}

// The key column of the load table, found by the allowables' key name.
std::size_t FindKeyColumn(const RecordReader& reader, const Record& header, const AllowablesTable& allowables) {
    std::optional<std::size_t> key;
    std::string scratch;
    for (std::size_t index = 0; index < header.fields.size(); ++index) {
        if (!EqualIgnoringCase(TrimBlanks(FieldText(header.fields[index], scratch)), allowables.keyName)) continue;
        if (key) reader.Fail(header.line, "key column " + allowables.keyName + " appears twice");
        key = index;
    }
    if (!key) reader.Fail(header.line, "no key column " + allowables.keyName + " (the key of " + allowables.name + ")");
    return *key;
}

// Refuses limits whose unit differs from that of the loads they limit. The
// rotation mixes Fx with Fz and Mx with Mz, so a force limit is held
// against every force column's unit and a moment limit against every
// moment column's. A side without a unit matches any.
void RequireSameUnits(const RecordReader& reader, const TableColumns& columns, const AllowablesTable& allowables,
                      RotationDirection direction) {
    const std::array<const char*, 6>& loadNames = InputColumnNames(direction);
    for (std::size_t k = 0; k < kLimitCount; ++k) {
        if (!allowables.limited[k] || allowables.units[k].empty()) continue;
        const bool isForce = k < 3 || k == 6;
        for (std::size_t c = isForce ? 0 : 3; c < (isForce ? 3u : 6u); ++c) {
            if (columns.units[c].empty() || columns.units[c] == allowables.units[k]) continue;
            throw ConverterError(ExitStatus::kData,
                                 allowables.name + ":" + std::to_string(allowables.headerLine) + ": column " +
                                     LimitNames()[k] + ": unit \"" + allowables.units[k] + "\", but " +
                                     reader.name() + " gives " + loadNames[c] + " in \"" + columns.units[c] +
                                     "\"; convert one table, no conversion is guessed");
        }
    }
}

}  // namespace

CheckSummary ConvertTable(RecordReader& reader, const ConverterOptions& options, OutputBuffer& out,
                          const AllowablesTable* allowables) {
    const char delimiter = reader.delimiter();
    const std::string_view lineEnd = reader.usesCrLf() ? "\r\n" : "\n";

    // Step 1: the header names the columns.
    Record record;
    if (!reader.Next(record)) throw ConverterError(ExitStatus::kData, reader.name() + ": no header line");
    const TableColumns columns = FindColumns(reader, record, options.direction);
    std::optional<std::size_t> keyColumn;
    if (allowables) {
        keyColumn = FindKeyColumn(reader, record, *allowables);
        RequireSameUnits(reader, columns, *allowables, options.direction);
    }
    const bool keyAngles = allowables && allowables->hasAngle;
    if (!columns.angle && !options.angle && !keyAngles) reader.Fail(record.line, "no Angle column and no --angle");

    // Step 2: the header out, with the names of the added columns.
    if (reader.hasByteOrderMark()) out.Append(kByteOrderMark);
    out.Append(record.raw);
    for (const char* name : OutputColumnNames(options.direction)) {
        out.Append(delimiter);
        out.Append(name);
    }
    if (options.resultants) {
        for (const char* name : ResultantColumnNames()) {
            out.Append(delimiter);
            out.Append(name);
        }
    }
    if (allowables) {
        for (std::size_t k = 0; k < kLimitCount; ++k) {
            if (!allowables->limited[k]) continue;
            out.Append(delimiter);
            out.Append(RatioColumnName(k));
        }
        out.Append(delimiter);
        out.Append("Status");
    }
    out.Append(lineEnd);

    // Step 3: each record in, rotated, checked, out.
    const std::array<const char*, 6>& names = InputColumnNames(options.direction);
    CheckSummary summary;
    std::string scratch, keyScratch;
    while (reader.Next(record)) {
        reader.RequireWidth(record, columns.width);

        std::string_view key;
        const NozzleAllowables* nozzle = nullptr;
        if (allowables) {
            const Field& field = record.fields[*keyColumn];
            key = TrimBlanks(FieldText(field, keyScratch));
            nozzle = allowables->Find(key);
            if (!nozzle && !options.allowMissing) {
                reader.Fail(reader.LineOf(record, field), "key \"" + std::string(key) + "\" has no allowables in " +
                                                              allowables->name + " (--allow-missing passes it)");
            }
        }

        // The row's own Angle field first, then its nozzle's angle, then
        // --angle; a row and its nozzle that disagree stop the run.
        std::optional<double> angle;
        if (columns.angle) {
            const Field& field = record.fields[*columns.angle];
            if (!IsBlankText(FieldText(field, scratch))) {
                angle = ReadNumberField(reader, record, field, AngleColumnName(), scratch);
                if (nozzle && nozzle->angle && *nozzle->angle != *angle) {
                    reader.Fail(reader.LineOf(record, field),
                                "column Angle: \"" + std::string(FieldText(field, scratch)) + "\", but " +
                                    allowables->name + " gives key \"" + std::string(key) + "\" another angle");
                }
            }
        }
        if (!angle && nozzle) angle = nozzle->angle;
        if (!angle) angle = options.angle;
        if (!angle) {
            if (columns.angle) {
                reader.Fail(reader.LineOf(record, record.fields[*columns.angle]),
                            keyAngles ? "column Angle: no value, none for its key and no --angle"
                                      : "column Angle: no value and no --angle");
            }
            reader.Fail(record.line, "no angle for key \"" + std::string(key) + "\" in " + allowables->name +
                                         " and no --angle");
        }

        LoadComponents input;
        for (std::size_t k = 0; k < input.size(); ++k) {
            input[k] = ReadNumberField(reader, record, record.fields[columns.components[k]], names[k], scratch);
        }
        const LoadComponents result = RotateLoads(input, *angle, options.direction);

        out.Append(record.raw);
        for (const double value : result) AppendValue(out, delimiter, value, options.digits);
        if (options.resultants) {
            AppendValue(out, delimiter, Resultant(result[0], result[1], result[2]), options.digits);
            AppendValue(out, delimiter, Resultant(result[3], result[4], result[5]), options.digits);
        }
        if (allowables) {
            const bool forward = options.direction == RotationDirection::kGlobalToLocal;
            const RowCheck check = CheckRow(forward ? result : input, nozzle);
            for (std::size_t k = 0; k < kLimitCount; ++k) {
                if (!allowables->limited[k]) continue;
                out.Append(delimiter);
                if (check.ratios[k]) out.Advance(WriteRatioText(*check.ratios[k], out.Room(kRatioTextCapacity)));
            }
            out.Append(delimiter);
            out.Append(StatusText(check.status));
            summary.Add(check, record.line, key);
        }
        out.Append(lineEnd);
    }
    return summary;
}
