// What a record of a load table is, by one rule wherever it stands: before
// the header, inside a page break, right after the header (or a copy of
// it), and among the rows. In this order:
//
// - A blank record: every field blank (blanks as blank_text.h tells them),
//   wherever it stands.
// - A load row, wherever it stands: four or more of the six load columns
//   hold a number as the row reader reads it (the table's decimal mark), or
//   a text with a decimal digit of any script, which the row reader refuses
//   with its line and column ("1500 N", "1,5", full-width digits); or all
//   six are there, each a number or blank, one at least a number (a row
//   for --empty-as-zero). Before the header and inside a page break, where
//   it would pass unconverted, it stops the run.
// - A units row: right after the header or a copy of it only, and no load
//   row; one load cell at least is filled, and each filled one is a word:
//   it starts with a letter (A to Z, a to z), "(" or "[", and holds no
//   digit. Its words must then be units that core/unit_vocabulary.h
//   knows, each of its column's kind (column_units.h), so a word there
//   that is no unit is refused as a unit; after a copy of the header it
//   must be the first page's units row again. Spreadsheet error values
//   ("#N/A", "#VALUE!", "#DIV/0!"), "-" and digits of any script are no
//   words: such a row is a load row, which the row reader refuses with
//   its line and column.
// - A title or note: any other record before the header or inside a page
//   break; passed through.
// - After the header, any other record is a load row: the row reader
//   converts it or refuses it.
//
// The header itself is the line that the record reader finds by its column
// names (record_reader.h), and a page break's end is that line again
// (page_breaks.h): those are found before a record is classified.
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

// Where a record stands, which decides what it can be.
enum class RecordPlace {
    kBeforeHeader,
    kInPageBreak,       // a page break's records before its header, its first one too
    kRightAfterHeader,  // the first record after the header or a copy of it
    kAmongRows,         // any other record after the header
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

    // The kind of a record of the texts `fields` (quotes removed; as
    // Windows-1252 reads them where they are not UTF-8) that stands at
    // `place`.
    RecordKind Classify(const std::vector<std::string>& fields, RecordPlace place) const;

private:
    bool IsLoadRow(const std::vector<std::string>& fields) const;
    bool IsUnitsRow(const std::vector<std::string>& fields) const;

    const TableColumns& columns_;
    char decimalMark_;
};
