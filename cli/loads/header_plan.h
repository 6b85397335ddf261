// What a load table's header decides for every row: the columns read and
// written, their names in messages, the units and the layout.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "loads.h"
#include "loads/allowables.h"
#include "loads/angles_by_key.h"
#include "loads/column_units.h"
#include "loads/conversion_observer.h"
#include "loads/loads_settings.h"
#include "loads/row_width.h"
#include "loads/table_header.h"
#include "loads/unit_plan.h"
#include "table/table_source.h"
#include "table/windows1252_text.h"

// What the header decides for every row.
struct HeaderPlan {
    TableColumns columns;
    std::array<std::string, LoadSet::size()> names;  // the load columns' names in messages
    std::string angleName;                           // the angle column's name in messages
    // The name of the angle column that the output adds, in the header's
    // encoding, when the table has none: the rows' angles come from
    // --angle, the angles or the drop's answer, and each result records
    // the angle it was made with. Empty when the table has its own.
    std::string addedAngleName;
    std::vector<ReadColumn> readColumns;  // the columns read from every row
    const AnglesByKey* angles = nullptr;  // the angle of each key, or null
    LoadUnits headerUnits;                // the units in the load columns' names
    std::size_t headerLine = 0;
    UnitPlan units;  // as far as the header tells; planned again at the next record
    char delimiter = ',';
    char decimalMark = '.';
    std::string_view lineEnd;
    NameEncoding nameEncoding = NameEncoding::kUtf8;  // the header's, for the names and units written into it
};

// Step 1 of a conversion: reads the header into `header`, and finds the
// columns it names, checked against the options and the allowables.
HeaderPlan PlanHeader(TableSource& reader, const LoadsSettings& options, const AnglesByKey* anglesTable,
                      const Allowables* allowables, Record& header);

// The header's columns as an observer is told them, of a table whose lines
// are named by `kind`.
ConvertedColumns ObservedColumns(const HeaderPlan& plan, const Record& header, PlaceKind kind);
