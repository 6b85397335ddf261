// A small table of values per key, read row by row: the angle of each
// nozzle, or its allowable loads.
//
// It is read as the load table is, through a table source (table_source.h):
// delimited text (comma, tab or semicolon, byte-order mark, CRLF, UTF-16,
// quotes), or a workbook's sheet. Its header is found as the load table's is
// (record_reader.h): the first line that holds the key column, when the
// caller names it, and a column that the caller's test tells is one of its
// values; the lines before it are a title and notes. The key column is
// named by the caller, or is the header's first column. The source tells
// each field's place (PlaceOf), so that a message names the place in the
// file.
// What each record after the header is (a row, a units row, a page break)
// the caller tells.
//
// Nothing of a row outlives the next one: the caller keeps what it needs
// (angles_by_key.h, allowables.h), so that a table of a million keys costs
// its keys and their values, not its rows.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/record_reader.h"

// One row, valid until the next is read.
struct KeyedRow {
    std::string_view key;                 // the key field's text without blanks around it
    std::vector<std::string_view> texts;  // every field's text, quotes removed
    const Record* record = nullptr;       // the record it was read from, for the places of its fields
};

// Whether a line split into these field texts (quotes removed) holds a
// column of a keyed table's values, so that it can be the header.
using HoldsValueColumn = std::function<bool(const std::vector<std::string>& fields)>;

// Makes the source of a keyed table, laid out as given (the header found by
// the keyed table's test).
using OpenSource = std::function<std::unique_ptr<TableSource>(TableLayout layout)>;

class KeyedTable {
public:
    // Reads the header from the source that `open` makes; its name is the
    // table's in messages. `keyName` names the key column (empty: the
    // first column); `decimalMark` is the one the user gave (see
    // TableSource::DecimalMark); `holdsValueColumn` tells a header (see
    // above). Throws DataError for a table without a header or without the
    // key column; DecimalMarkClash for a decimal mark that is the
    // delimiter; what `open` throws.
    KeyedTable(const OpenSource& open, std::string_view keyName, std::optional<char> decimalMark,
               const HoldsValueColumn& holdsValueColumn);

    // The delimited text in `stream`, which `name` names in messages and
    // which the caller keeps open while rows are read.
    KeyedTable(std::FILE* stream, std::string name, std::string_view keyName, std::optional<char> decimalMark,
               const HoldsValueColumn& holdsValueColumn);

    const std::string& name() const { return reader_->name(); }
    // The header's field texts, quotes removed, as written otherwise.
    const std::vector<std::string>& columns() const { return columns_; }
    std::size_t keyColumn() const { return keyColumn_; }
    // The key column's name without blanks around it, in UTF-8 (read as
    // column_name.h reads names), for matching and for messages.
    std::string KeyName() const;
    std::size_t headerLine() const { return headerLine_; }
    char decimalMark() const { return decimalMark_; }

    // The source, for the lines before the header and the records after it.
    TableSource& source() { return *reader_; }
    const TableSource& source() const { return *reader_; }
    // The header record, valid until the first record after it is read.
    const Record& header() const { return header_; }

    // The fields of `record`, a record of this table after its header, as
    // `row`; `row` is valid while `record` is. Throws DataError for a row
    // of another width than the header (but a shorter one from a source
    // that leaves out trailing empty fields), and with `keyed` for an
    // empty key.
    void RowOf(const Record& record, KeyedRow& row, bool keyed);

    // The number in `column` of `row`; fails naming the place when the
    // field is not one number (blank included).
    double Number(const KeyedRow& row, std::size_t column) const;

    // The place of the field in `column` of `row`, as the source names it.
    TablePlace PlaceOf(const KeyedRow& row, std::size_t column) const;

    // Throws the DataError of `problem` at `place` (line 0: the table as a
    // whole).
    [[noreturn]] void Fail(TablePlace place, DataProblem problem) const;

private:
    std::unique_ptr<TableSource> reader_;
    Record header_;
    std::vector<std::string> unquoted_;  // a field's text when it held doubled quotes
    std::vector<std::string> columns_;
    std::size_t keyColumn_ = 0;
    std::size_t headerLine_ = 0;
    char decimalMark_ = '.';
};
