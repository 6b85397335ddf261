// The records of a keyed table (an --angles or an --allowables table),
// told apart by the load table's rule (record_kind.h) with the table's
// value columns in the place of the load columns: a title and notes before
// the header, a units row right after it, blank rows, page breaks (a form
// feed, or the table's first line again, up to the header repeated; the
// units row after it must be the first page's again) and the rows.
//
// Titles, notes and page breaks are skipped: a keyed table is read, not
// written. Its columns other than the key and those of its values are not
// read either, and named once at the end of the run (NotReadNote), as a
// vendor's table holds sizes, ratings and remarks beside the limits; the
// tables refuse a column that looks like one of their values but cannot be
// read as one (angle_column.h, allowables.h). A row of values before the
// header or inside a page break stops the run, as it would not be read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "loads/page_breaks.h"
#include "loads/record_kind.h"
#include "table/keyed_table.h"

// The note that names the columns of `table` that are not read, once:
// `columns "Size (in)", "Remarks" of limits.csv not read`; an empty text
// for none.
std::string NotReadNote(std::string_view table, const std::vector<std::string>& columns);

enum class CompanionRecord { kEnd, kUnitsRow, kRow };

class CompanionRows {
public:
    // For `table`, whose header has just been read, with its value columns
    // `valueColumns`, named `values` in messages ("limits", "angles").
    // Refuses a row of values before the header.
    CompanionRows(KeyedTable& table, std::vector<std::size_t> valueColumns, std::string_view values);

    // Reads the next row or units row into `row`, valid until the next
    // call; kEnd at the end. A units row comes right after the header only,
    // once, and has no key. Throws DataError as the header comment says,
    // and as KeyedTable::RowOf does.
    CompanionRecord Next(KeyedRow& row);

private:
    // Skips the page break that record_ starts; true when it ends with the
    // header.
    bool SkipPageBreak();

    KeyedTable& table_;
    RecordClassifier kinds_;
    PageBreaks pages_;
    std::string values_;
    Record record_;
    std::vector<LineBeforeHeader> pageLines_;
    bool afterHeader_ = true;
    bool afterRepeatedHeader_ = false;
};
