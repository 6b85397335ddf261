// The columns that the converter reads, found by name in a table's header.
//
// Names match without regard to ASCII case and to blanks around them, and
// may carry a unit (column_name.h): " fx ", "FX" and "Fx (kN)" are all the
// Fx column. Every other column is passed through.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "converter_options.h"
#include "record_reader.h"

struct TableColumns {
    // The field index of each input component, in the order Fx ... Mz.
    std::array<std::size_t, 6> components{};
    // The unit each component's name carries, empty when it has none.
    std::array<std::string, 6> units;
    std::optional<std::size_t> angle;
    std::size_t width = 0;  // the number of fields of every record
};

// The header names of the six components read in `direction`: Fx ... Mz
// forwards, LocalFx ... LocalMz for the inverse.
const std::array<const char*, 6>& InputColumnNames(RotationDirection direction);

// The names of the resultant force and moment, F and M.
const std::array<const char*, 2>& ResultantColumnNames();

// The name of the column that gives a row's angle.
const char* AngleColumnName();

// The header names of the six components written: LocalFx ... LocalMz
// forwards, GlobalFx ... GlobalMz for the inverse.
const std::array<const char*, 6>& OutputColumnNames(RotationDirection direction);

// Finds the columns in `header`. Fails through `reader` (a data error) when
// a component column is missing or a column the converter reads appears
// twice.
TableColumns FindColumns(const RecordReader& reader, const Record& header, RotationDirection direction);
