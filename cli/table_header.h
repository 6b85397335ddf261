// The columns that the converter reads, found by name in a table's header.
//
// Names match without regard to ASCII case and to blanks around them:
// " fx ", "FX" and "Fx" are all the Fx column. Every other column is passed
// through.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "converter_options.h"
#include "record_reader.h"

struct TableColumns {
    // The field index of each input component, in the order Fx ... Mz.
    std::array<std::size_t, 6> components{};
    std::optional<std::size_t> angle;
    std::size_t width = 0;  // the number of fields of every record
};

// The header names of the six components read in `direction`: Fx ... Mz
// forwards, LocalFx ... LocalMz for the inverse.
const std::array<const char*, 6>& InputColumnNames(RotationDirection direction);

// The header names of the six components written: LocalFx ... LocalMz
// forwards, GlobalFx ... GlobalMz for the inverse.
const std::array<const char*, 6>& OutputColumnNames(RotationDirection direction);

// Finds the columns in `header`. Fails through `reader` (a data error) when
// a component column is missing or a column the converter reads appears
// twice.
TableColumns FindColumns(const RecordReader& reader, const Record& header, RotationDirection direction);
