// The hints of the loads layer: what the user could change about a load
// table, given by their kind in a DataProblem (table/data_error.h), which
// the program words with the names of its options (converter_error.h).
#pragma once

#include <string>
#include <utility>

#include "table/data_error.h"

enum class LoadHint : int {
    kEmptyAsZero = static_cast<int>(DataHint::kFirstOfLayerAbove),  // an empty load field could read as 0
    kAngleColumn,  // a column that looks like the angle's could be named the angle column
    kAnglesTable,  // a table of angles alone serves the load table as its angles
    kCheckAgain,   // a check's column beside loads rotated anew: check again, or drop the column
    // The run gives no angle of its own for the rows without one: "and no
    // --angle", "and there is no --angle", where the sentence goes on.
    kNoAngleOption,
    kNoFallbackAngle,
    kAllowMissing,    // a key without allowables could pass unchecked
    kInverse,         // local loads could be turned into global ones
    kColumn,          // a column of another name could be read as a load; its mapping follows
    kLocalLoadNames,  // a load column's unit "local": local loads go by their own names
    kConvertUnits,    // forces or moments in different units could be converted into one
    // The run converts the loads into units of its own: "but --units
    // converts the loads into", where the sentence goes on with the unit.
    kUnitsConvertLoads,
};

inline DataHint AsDataHint(LoadHint hint) { return static_cast<DataHint>(static_cast<int>(hint)); }

// `message`, followed by `hint` in the program's words, then `after`.
inline DataProblem WithLoadHint(std::string message, LoadHint hint, std::string after = {}) {
    return DataProblem(std::move(message), AsDataHint(hint), std::move(after));
}
