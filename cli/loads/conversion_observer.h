// What a table's conversion tells, row by row, to whoever records it beside
// the output (the check report, report/): the header's columns at the
// start, then each converted row with its loads, angle, limits and check.
// The conversion writes its output whether or not anyone listens.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "loads.h"
#include "loads/allowables.h"
#include "loads/load_check.h"
#include "loads/loads_settings.h"
#include "table/table_source.h"

// Where a row's angle came from.
enum class AngleSource {
    kColumn,     // the row's own angle column
    kKeyAngles,  // its key's angle: the --angles table, or the allowables' angle column
    kOption,     // --angle (in the drop mode, the angle typed for the table)
    kFallback,   // --angle, because the key angles have none for the row's key
};

// The header of the load table as the conversion reads it.
struct ConvertedColumns {
    std::vector<std::string> names;  // every column's name as UTF-8, blanks trimmed
    std::array<std::size_t, LoadSet::size()> loads{};
    std::optional<std::size_t> angle;
    std::optional<std::size_t> key;
    // The result columns the table already has, which hold no input.
    std::vector<std::size_t> results;
    // The names of the six results as the output writes them.
    std::array<std::string, LoadSet::size()> resultNames;
    // Where key angles come from, for the page: the --angles table's or
    // the allowables' name; empty without key angles.
    std::string keyAnglesName;
    // How the table names its lines (a sheet's are rows), as the page
    // names a row's.
    PlaceKind placeKind = PlaceKind::kLine;
};

// One converted row. The loads are those the rotation used, after --units;
// `global` and `local` are the two sides whichever way the rotation runs.
struct ConvertedRow {
    const Record& record;  // its fields as read; FieldText gives their text
    double angle = 0.0;
    AngleSource angleSource = AngleSource::kColumn;
    LoadSet global;
    LoadSet local;
    const Limits* limits = nullptr;   // in the loads' units; null without allowables or for a key without
    const RowCheck* check = nullptr;  // null without allowables
};

class ConversionObserver {
public:
    virtual ~ConversionObserver() = default;
    virtual void Start(const ConvertedColumns& columns) = 0;
    virtual void Row(const ConvertedRow& row) = 0;
};
