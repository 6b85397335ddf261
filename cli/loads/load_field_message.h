// The message of a load field that is not a number, which tells where a
// unit written beside the number goes.
#pragma once

#include <string_view>

#include "table/data_error.h"

// NotANumberMessage (table/field_message.h) for a load column of the load
// table, which may have a units row: a number followed by a unit is told
// where the unit goes, "column Fx: "1500 N" is not a number; write units
// in the header, Fx (N), or in a units row".
DataProblem LoadNotANumberMessage(std::string_view column, std::string_view field, char decimalMark, char delimiter);
