// What a record of a load table is, by one rule wherever it stands: before
// the header, right after it, after it, and inside a page break.
//
// - A blank record: every field blank.
// - A load row: most of the six load columns (four or more) hold a number
//   as the row reader reads it, or a text with a digit of any script, which
//   the row reader refuses with its line and column ("1500 N", "1,5",
//   full-width digits); or every load column is there, each a number or
//   blank, one at least a number (a row for --empty-as-zero). A load row is
//   read wherever it stands; before the header and inside a page break,
//   where it would pass unconverted, it stops the run.
// - A units row: right after the header only, and no load row; every load
//   cell is filled with a word that starts with a letter and holds no
//   digit. Its words must then be units that core/units.h knows, each of
//   its column's kind, or the run stops (load_units.h). Spreadsheet error
//   values ("#N/A", "#VALUE!"), "-" and digits make a row data, which the
//   row reader refuses with its line and column.
// - The header: the line the record reader found, and its copies
//   (page_breaks.h).
// - A title or note: any other line before the header, and any other
//   record of a page break before the header repeated.
// After the header, every record that is neither blank, the units row nor
// in a page break is a load row: the row reader converts it or refuses it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loads/table_header.h"
#include "table/record_reader.h"

enum class RecordKind {
    kBlank,
    kTitleOrNote,
    kUnitsRow,
    kLoadRow,
};

// The texts of the fields of `record`, quotes removed.
std::vector<std::string> FieldTexts(const Record& record);

// Whether `text` holds a decimal digit of any script (Unicode's decimal
// digits, "0" to "9", "٣", "５" and the like).
bool HoldsDigit(std::string_view text);

class RecordClassifier {
public:
    // For a table whose header `columns` were found, numbers read with
    // `decimalMark`.
    RecordClassifier(const TableColumns& columns, char decimalMark) : columns_(columns), decimalMark_(decimalMark) {}

    // The kind of a record of the texts `fields` (quotes removed; as Windows-1252
    // reads them where they are not UTF-8); `rightAfterHeader` where a units row
    // may stand.
    RecordKind Classify(const std::vector<std::string>& fields, bool rightAfterHeader) const;

private:
    bool IsLoadRow(const std::vector<std::string>& fields) const;
    bool IsUnitsRow(const std::vector<std::string>& fields) const;

    const TableColumns& columns_;
    char decimalMark_;
};
