#include "table/keyed_table.h"

#include <algorithm>
#include <utility>

#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_message.h"
#include "table/field_quote.h"
#include "table/table_number.h"
#include "table/windows1252_text.h"

namespace {

// The layout of a keyed table: its header holds the key column, when it is
// named, and a column of its values.
TableLayout KeyedLayout(std::string_view keyName, const HoldsValueColumn& holdsValueColumn) {
    TableLayout layout;
    layout.isHeader = [key = std::string(keyName), holdsValueColumn](const std::vector<std::string>& fields) {
        const bool holdsKey = key.empty() || std::any_of(fields.begin(), fields.end(), [&key](const std::string& f) {
                                  return IsColumnNamed(f, key);
                              });
        return holdsKey && holdsValueColumn(fields);
    };
    return layout;
}

}  // namespace

KeyedTable::KeyedTable(std::FILE* stream, std::string name, std::string_view keyName, std::optional<char> decimalMark,
                       const HoldsValueColumn& holdsValueColumn)
    : KeyedTable(
          [stream, &name](TableLayout layout) {
              return std::make_unique<RecordReader>(stream, name, RecordReader::kBlockSize, std::move(layout));
          },
          keyName, decimalMark, holdsValueColumn) {}

KeyedTable::KeyedTable(const OpenSource& open, std::string_view keyName, std::optional<char> decimalMark,
                       const HoldsValueColumn& holdsValueColumn)
    : reader_(open(KeyedLayout(keyName, holdsValueColumn))) {
    decimalMark_ = reader_->DecimalMark(decimalMark);

    // Step 1: the header.
    if (!reader_->Next(header_)) Fail(0, "no header " + std::string(LineWord(reader_->placeKind())));
    headerLine_ = header_.line;
    std::string scratch;
    for (const Field& field : header_.fields) columns_.emplace_back(FieldText(field, scratch));

    // Step 2: the key column.
    if (!keyName.empty()) {
        std::size_t found = 0;
        while (found < columns_.size() && !IsColumnNamed(columns_[found], keyName)) ++found;
        if (found == columns_.size()) {
            Fail(headerLine_, "missing key column " + CutText(keyName) + "; " + ColumnList(columns_));
        }
        keyColumn_ = found;
    }
}

std::string KeyedTable::KeyName() const {
    std::string scratch;
    return std::string(TrimBlanks(TextAsUtf8(columns_[keyColumn_], scratch)));
}

void KeyedTable::RowOf(const Record& record, KeyedRow& row, bool keyed) {
    const std::size_t width = record.fields.size();
    if (unquoted_.size() < width) unquoted_.resize(width);
    row.texts.clear();
    row.key = {};
    row.record = &record;
    for (std::size_t f = 0; f < width; ++f) row.texts.push_back(FieldText(record.fields[f], unquoted_[f]));
    if (width < columns_.size() && reader_->omitsTrailingEmptyFields()) {
        row.texts.resize(columns_.size());
    } else if (width != columns_.size()) {
        Fail(record.line, WidthMessage(width, columns_.size()));
    }
    if (!keyed) return;
    row.key = TrimBlanks(row.texts[keyColumn_]);
    if (row.key.empty()) {
        Fail(PlaceOf(row, keyColumn_), "column " + CutText(TrimBlanks(columns_[keyColumn_])) + ": no key");
    }
}

TablePlace KeyedTable::PlaceOf(const KeyedRow& row, std::size_t column) const {
    // Asked only for a field a message names, or a key's line: a row's
    // places cost nothing until then.
    const Record& record = *row.record;
    // A field left out at the end of a short row stands in its column.
    if (column >= record.fields.size()) return {record.line, column + 1};
    return reader_->PlaceOf(record, record.fields[column]);
}

double KeyedTable::Number(const KeyedRow& row, std::size_t column) const {
    std::string scratch;
    const std::string_view text = row.texts[column];
    if (const std::optional<double> value = ReadTableNumber(text, decimalMark_, scratch)) return *value;
    Fail(PlaceOf(row, column),
         NotANumberMessage(TrimBlanks(columns_[column]), text, decimalMark_, reader_->delimiter()));
}

void KeyedTable::Fail(TablePlace place, DataProblem problem) const { reader_->Fail(place, std::move(problem)); }
