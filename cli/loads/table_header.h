// The columns that the converter reads and writes, found by name in a
// table's header.
//
// Names match as column_name.h says: without regard to ASCII case and to
// blanks around them, with or without a unit ("FX (N)" is the Fx column).
// The six load columns are Fx ... Mz (LocalFx ... LocalMz for the inverse),
// or the names given with --column; the angle column is found as
// angle_column.h says; the key column is the --angles table's. Result
// columns already in the header (a table converted before) are written in
// place under this run's names; every other column is passed through.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loads.h"
#include "loads/loads_settings.h"
#include "table/record_reader.h"
#include "table/table_source.h"

struct TableColumns {
    // The field index of each input component, in the order Fx ... Mz.
    std::array<std::size_t, 6> components{};
    std::optional<std::size_t> angle;
    std::optional<std::size_t> key;
    // By quantity (loads.h): the six results, then F and M.
    // The field index of each result column that the input already has, F
    // and M included without --resultants: each is written in place.
    std::array<std::optional<std::size_t>, kQuantityCount> results{};
    // The name of each result column as the output's header writes it: its
    // source's unit follows it ("LocalFx (N)").
    std::array<std::string, kQuantityCount> resultNames;
    std::size_t resultCount = 6;  // 8 with --resultants: the results added when missing
    std::size_t width = 0;        // the number of fields of every record
    // Whether the header names a component result of either direction
    // (LocalFx ..., GlobalFx ...): the output of an earlier run, beside
    // which F and M are that run's resultants.
    bool namesComponentResults = false;

    // Whether every result column is new, so that a record goes out whole
    // with the results after it.
    bool AppendsOnly() const;
};

// The names of the six load columns read: --column's, else Fx ... Mz
// forwards and LocalFx ... LocalMz for the inverse. Also the names that
// messages give the columns.
std::array<std::string, 6> LoadColumnNames(const LoadsSettings& options);

// Whether a line split into `fields` holds all six load columns `names`.
bool HoldsLoadColumns(const std::vector<std::string>& fields, const std::array<std::string, 6>& names);

// The layout of a load table read with `options`: its delimiter, and its
// header as the first line that holds the six load columns.
TableLayout LoadTableLayout(const LoadsSettings& options);

// Finds the columns in `header`. Fails through `reader` (a data error) when
// a load column or the key column `keyName` (when not empty) is missing,
// listing the header's columns and naming the key's table `keyTable` ("the
// angles table"); when a column the converter reads or
// writes appears twice; when a column looks like an angle but cannot be read
// as the angle. A missing load column may read on, for a hint only.
TableColumns FindColumns(TableSource& reader, const Record& header, const LoadsSettings& options,
                         std::string_view keyName, std::string_view keyTable);

// Whether `written`, the name of a result column as the input has it,
// says what this run's name `resultName` says of the values under it: the
// same unit, or none in both. Where it does not, the output's header takes
// this run's name, so that no label names a unit other than its values'.
bool ResultNameHolds(std::string_view written, std::string_view resultName);

// Fails through `reader` at the header on `line` when the input's F or M
// column is not the resultant of an earlier run: under a unit other than
// this run's resultant's, with no component result column beside it
// (TableColumns::namesComponentResults). Such a column is the engineer's
// own, and the resultant would take its place. `header` gives the names
// as written; `columns` with the result names of this run (unit_plan.h's
// WithResultUnits).
void RequireResultantsOfAnEarlierRun(const TableSource& reader, const Record& header, const TableColumns& columns);

// Whether `text`, a load row's field in the F or M column, is what a
// resultant column holds: blank, one number (the table's `decimalMark`),
// or the converter's "inf", "-inf" and "nan". Text other than that is the
// engineer's, in a column of their own.
bool HoldsResultantText(std::string_view text, char decimalMark, std::string& scratch);
