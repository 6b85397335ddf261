#include "table_conversion.h"

#include <string>
#include <string_view>

#include "blank_text.h"
#include "converter_error.h"
#include "field_quote.h"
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
                std::string("column ") + column + ": " + QuoteField(text) + " is not a number");
}

void AppendValue(OutputBuffer& out, char delimiter, double value, DigitStyle digits) {
    out.Append(delimiter);
    out.Advance(WriteValueText(value, digits, out.Room(kValueTextCapacity)));
}

}  // namespace

void ConvertTable(RecordReader& reader, const ConverterOptions& options, OutputBuffer& out) {
    const char delimiter = reader.delimiter();
    const std::string_view lineEnd = reader.usesCrLf() ? "\r\n" : "\n";

    // Step 1: the header names the columns.
    Record record;
    if (!reader.Next(record)) throw ConverterError(ExitStatus::kData, reader.name() + ": no header line");
    const TableColumns columns = FindColumns(reader, record, options.direction);
    if (!columns.angle && !options.angle) reader.Fail(record.line, "no Angle column and no --angle");

    // Step 2: the header out, with the names of the added columns.
    if (reader.hasByteOrderMark()) out.Append(kByteOrderMark);
    out.Append(record.raw);
    for (const char* name : OutputColumnNames(options.direction)) {
        out.Append(delimiter);
        out.Append(name);
    }
    if (options.resultants) {
        out.Append(delimiter);
        out.Append("F");
        out.Append(delimiter);
        out.Append("M");
    }
    out.Append(lineEnd);

    // Step 3: each record in, rotated, out.
    const std::array<const char*, 6>& names = InputColumnNames(options.direction);
    std::string scratch;
    while (reader.Next(record)) {
        if (record.fields.size() != columns.width) {
            reader.Fail(record.line, std::to_string(record.fields.size()) +
                                         (record.fields.size() == 1 ? " field" : " fields") +
                                         " where the header has " + std::to_string(columns.width));
        }

        // An empty Angle field takes --angle; so does a table without the
        // column.
        double angle = options.angle.value_or(0.0);
        if (columns.angle) {
            const Field& field = record.fields[*columns.angle];
            if (!IsBlankText(FieldText(field, scratch))) {
                angle = ReadNumberField(reader, record, field, "Angle", scratch);
            } else if (!options.angle) {
                reader.Fail(reader.LineOf(record, field), "column Angle: no value and no --angle");
            }
        }

        LoadComponents input;
        for (std::size_t k = 0; k < input.size(); ++k) {
            input[k] = ReadNumberField(reader, record, record.fields[columns.components[k]], names[k], scratch);
        }
        const LoadComponents result = RotateLoads(input, angle, options.direction);

        out.Append(record.raw);
        for (const double value : result) AppendValue(out, delimiter, value, options.digits);
        if (options.resultants) {
            AppendValue(out, delimiter, Resultant(result[0], result[1], result[2]), options.digits);
            AppendValue(out, delimiter, Resultant(result[3], result[4], result[5]), options.digits);
        }
        out.Append(lineEnd);
    }
}
