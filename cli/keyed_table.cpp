#include "keyed_table.h"

#include <utility>

#include "blank_text.h"
#include "column_name.h"
#include "converter_error.h"
#include "field_message.h"
#include "field_quote.h"
#include "record_reader.h"
#include "table_number.h"

KeyedTable::KeyedTable(std::FILE* stream, std::string name, std::string_view keyName, std::optional<char> decimalMark)
    : name_(std::move(name)) {
    RecordReader reader(stream, name_);
    decimalMark_ = DecimalMarkOf(reader, decimalMark);
    delimiter_ = reader.delimiter();

    // Step 1: the header and the key column.
    Record record;
    if (!reader.Next(record)) Fail(0, "no header line");
    headerLine_ = record.line;
    std::string scratch;
    for (const Field& field : record.fields) columns_.emplace_back(FieldText(field, scratch));
    if (!keyName.empty()) {
        std::size_t found = 0;
        while (found < columns_.size() && !IsColumnNamed(columns_[found], keyName)) ++found;
        if (found == columns_.size()) {
            Fail(headerLine_, "missing key column " + CutText(keyName) + "; " + ColumnList(columns_));
        }
        keyColumn_ = found;
    }

    // Step 2: the rows, whole.
    while (reader.Next(record)) {
        KeyedRow row;
        bool blank = true;
        for (const Field& field : record.fields) {
            row.texts.emplace_back(FieldText(field, scratch));
            row.lines.push_back(reader.LineOf(record, field));
            blank = blank && IsBlankText(row.texts.back());
        }
        if (blank) continue;
        if (row.texts.size() != columns_.size()) Fail(record.line, WidthMessage(row.texts.size(), columns_.size()));
        row.key = std::string(TrimBlanks(row.texts[keyColumn_]));
        if (row.key.empty()) {
            Fail(row.lines[keyColumn_], "column " + std::string(TrimBlanks(columns_[keyColumn_])) + ": no key");
        }
        rows_.push_back(std::move(row));
    }
}

double KeyedTable::Number(const KeyedRow& row, std::size_t column) const {
    std::string scratch;
    const std::string_view text = row.texts[column];
    if (const std::optional<double> value = ReadTableNumber(text, decimalMark_, scratch)) return *value;
    Fail(row.lines[column], NotANumberMessage(TrimBlanks(columns_[column]), text, decimalMark_, delimiter_));
}

void KeyedTable::Fail(std::size_t line, const std::string& message) const {
    if (line == 0) throw ConverterError(ExitStatus::kData, name_ + ": " + message);
    throw ConverterError(ExitStatus::kData, name_ + ":" + std::to_string(line) + ": " + message);
}
