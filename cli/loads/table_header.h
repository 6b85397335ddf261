// The columns that the converter reads and writes, found by name in a
// table's header.
//
// Names match as column_name.h says: without regard to ASCII case and to
// blanks around them, with or without a unit ("FX (N)" is the Fx column).
// The six load columns are Fx ... Mz (LocalFx ... LocalMz for the inverse),
// or the names given with --column; the angle column is found as
// angle_column.h says; the key column is the --angles table's. Result
// columns already in the header (a table converted before) are written in
// place; every other column is passed through.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loads.h"
#include "loads/conversion_settings.h"
#include "table/record_reader.h"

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

    // Whether every result column is new, so that a record goes out whole
    // with the results after it.
    bool AppendsOnly() const;
};

// The names of the six load columns read: --column's, else Fx ... Mz
// forwards and LocalFx ... LocalMz for the inverse. Also the names that
// messages give the columns.
std::array<std::string, 6> LoadColumnNames(const ConversionSettings& options);

// Whether a line split into `fields` holds all six load columns `names`.
bool HoldsLoadColumns(const std::vector<std::string>& fields, const std::array<std::string, 6>& names);

// The layout of a load table read with `options`: its delimiter, and its
// header as the first line that holds the six load columns.
TableLayout LoadTableLayout(const ConversionSettings& options);

// Finds the columns in `header`. Fails through `reader` (a data error) when
// a load column or the key column `keyName` (when not empty) is missing,
// listing the header's columns and naming the key's table `keyTable` ("the
// angles table"); when a column the converter reads or
// writes appears twice; when a column looks like an angle but cannot be read
// as the angle. A missing load column may read on, for a hint only.
TableColumns FindColumns(RecordReader& reader, const Record& header, const ConversionSettings& options,
                         std::string_view keyName, std::string_view keyTable);
