// What a record of a table is, by one rule wherever it stands: before the
// header, inside a page break, right after the header (or a copy of it),
// and among the rows. The rule reads a table's value columns: the six load
// columns of a load table, the limit columns and the angle column of an
// allowables table, the angle column of an angles table. In this order:
//
// - A blank record: every field blank (blanks as blank_text.h tells them),
//   wherever it stands.
// - A row of values, wherever it stands: four or more of the value columns
//   (all of them where there are fewer than four) hold a number as the row
//   reader reads it (the table's decimal mark), or a text with a decimal
//   digit of any script, which the row reader refuses with its line and
//   column ("1500 N", "1,5", full-width digits); or all the value columns
//   are there, each a number or blank, one at least a number (a row for
//   --empty-as-zero, a nozzle with some limits). Before the header and
//   inside a page break, where it would pass unconverted or unread, it
//   stops the run.
// - A units row: right after the header or a copy of it only, and no row
//   of values; one value cell at least is filled, and each filled one is a
//   word: it starts with a letter (A to Z, a to z), "(", "[" or a degree
//   sign ("°", or "º" as keyboards give it), and holds no digit. In a keyed
//   table its key cell is blank: a row with a key is that key's row ("N1,x"
//   under "Nozzle,Fz" is refused as a limit that is not a number). Its
//   words must then be units that core/unit_vocabulary.h knows, each of its column's
//   kind (column_units.h, allowables.h; degrees for an angle), so a word
//   there that is no unit is refused as a unit; after a copy of the header
//   it must be the first page's units row again. Spreadsheet error values
//   ("#N/A", "#VALUE!", "#DIV/0!"), "-" and digits of any script are no
//   words: such a row is a row of values, which the row reader refuses with
//   its line and column.
// - A title or note: any other record before the header or inside a page
//   break; passed through (a load table) or skipped (a keyed table).
// - After the header, any other record is a row of values: the row reader
//   reads it or refuses it.
//
// The header itself is the line that the record reader finds by its column
// names (record_reader.h), and a page break's end is that line again
// (page_breaks.h): those are found before a record is classified.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "loads/table_header.h"
#include "table/table_source.h"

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
    // For a table whose value columns are the fields `valueColumns` of its
    // header, numbers read with `decimalMark`.
    // `keyColumn`: a keyed table's key column.
    RecordClassifier(std::vector<std::size_t> valueColumns, char decimalMark,
                     std::optional<std::size_t> keyColumn = std::nullopt)
        : valueColumns_(std::move(valueColumns)), decimalMark_(decimalMark), keyColumn_(keyColumn) {}
    // For a load table whose header `columns` were found: its load columns.
    RecordClassifier(const TableColumns& columns, char decimalMark)
        : RecordClassifier({columns.components.begin(), columns.components.end()}, decimalMark) {}

    // The kind of a record of the texts `fields` (quotes removed; as
    // Windows-1252 reads them where they are not UTF-8) that stands at
    // `place`.
    RecordKind Classify(const std::vector<std::string>& fields, RecordPlace place) const;

private:
    bool IsLoadRow(const std::vector<std::string>& fields) const;
    bool IsUnitsRow(const std::vector<std::string>& fields) const;

    std::vector<std::size_t> valueColumns_;
    char decimalMark_;
    std::optional<std::size_t> keyColumn_;
};

// Refuses a line before the header on `headerLine` of the table that
// `reader` reads that is a row of values: a load table's would pass
// through unconverted and unchecked, a keyed table's would not be read, as
// a sheet sorted with its header row among the rows gives. `values` names
// them in the message: "loads", "limits", "angles".
void RequireNoValuesBeforeHeader(const TableSource& reader, const RecordClassifier& kinds, std::size_t headerLine,
                                 std::string_view values);
