// The conversion of a load table's units: which factor each load column
// and each limit of the allowables is multiplied by (core/unit_vocabulary.h
// gives the factors, each the exact ratio of two definitions rounded once).
//
// A load column's unit is the one in its name ("Fx (kN)"), else the one in
// the units row. With --units every load is converted into the units
// given, so each load column needs a known unit of its own kind.
//
// A limit is held against the load columns of its kind: a force limit (Fx,
// Fy, Fz, F) against all three forces, a moment limit against all three
// moments, as the rotation mixes them. A limit whose unit is written as
// the loads' unit (--units' where given) is used as it is; one in another
// unit is converted into the loads' unit, and then both units must be
// known and of the limit's kind. A load column without a unit against a
// limit with one is refused, and so is a limit without a unit under
// --units, which changes the loads' unit beneath it; otherwise a limit
// without a unit is used as it is.
//
// Each converted value is one multiplication, rounded once: a load before
// the rotation, a limit before its ratio.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "loads.h"
#include "loads/allowables.h"
#include "loads/column_units.h"
#include "loads/load_conversion.h"
#include "loads/loads_settings.h"
#include "loads/table_header.h"
#include "table/table_source.h"
#include "table/windows1252_text.h"

// Where the units of the load columns are written.
struct LoadUnitSources {
    LoadUnits header;  // in the load column names; empty where none
    std::size_t headerLine = 0;
    std::optional<LoadUnits> unitsRow;  // the units row's, when the table has one
    std::size_t unitsRowLine = 0;
    // At the header, where a units row may still follow: a column without
    // a unit is not refused yet.
    bool unitsRowMayFollow = false;
};

class UnitPlan {
public:
    // Converts nothing.
    UnitPlan() = default;

    // The plan for the loads read with `options` (names as messages give
    // them: `loadNames`) and `allowables` (or null). Fails through
    // `reader` for a load column's unit, and with a DataError naming the
    // allowables' header for a limit's: a unit that is not known, of the
    // other kind, or missing where it is needed.
    UnitPlan(const TableSource& reader, const LoadUnitSources& sources, const LoadsSettings& options,
             const Allowables* allowables, const std::array<std::string, 6>& loadNames);

    // The conversion of each row's loads.
    const LoadConversion& loads() const { return loads_; }

    // The limits of `key` in the loads' units: `limits` itself when none is
    // converted (null stays null), else `converted`. Throws DataError for a
    // limit that its conversion takes to 0 or beyond the doubles.
    const Limits* ConvertLimits(const Limits* limits, std::string_view key, Limits& converted) const;

    // "allowables converted from lbf, ft·lbf to N, N·m", or an empty text.
    const std::string& LimitsNote() const { return limitsNote_; }

private:
    LoadConversion loads_;
    std::array<double, kQuantityCount> limitFactors_{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    bool convertsLimits_ = false;
    std::array<std::string, kQuantityCount> limitUnits_;  // from, for the messages
    std::array<std::string, kQuantityCount> loadUnits_;   // into
    std::string allowablesName_;
    std::array<const char*, kQuantityCount> limitNames_ = kQuantityNames;  // as the allowables spell them
    std::string limitsNote_;
};

// `columns` with the names of the results in --units: each keeps its
// source's unit suffix with the unit converted into in place of the
// source's ("Fx [N]" gives "LocalFx [kN]"); F and M take it when all three
// of their components have a unit in their names (WrittenResultUnit), in
// the header's `encoding`. Without --units, `columns` as it is.
TableColumns WithResultUnits(TableColumns columns, const Record& header, const LoadsSettings& options,
                             NameEncoding encoding);

// The unit of result column i (Fx ... Mz, F, M) under --units `units`, as
// a table writes it into a header or units row whose names are in
// `encoding` (windows1252_text.h).
std::string WrittenResultUnit(const UnitPair& units, std::size_t i, NameEncoding encoding);
