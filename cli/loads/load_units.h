// The units of a load table's six load columns, from its header or its
// units row, and the refusal of units that would be mixed: the rotation
// adds Fx to Fz and Mx to Mz, and the resultants add all three. Units are
// compared as written, case included; a column without a unit is compared
// with none. Only --units converts them (loads/unit_plan.h).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "loads/table_header.h"
#include "table/record_reader.h"

// The unit of each load column, Fx ... Mz; empty where none is given.
using LoadUnits = std::array<std::string, 6>;

// The units in the header's load column names ("Fx (N)").
LoadUnits HeaderUnits(const Record& header, const TableColumns& columns);

// The units row's load fields, without blanks around them.
LoadUnits UnitsRowUnits(const Record& unitsRow, const TableColumns& columns);

// Fails through `reader` at `line` when force columns, or moment columns,
// differ in unit, naming two of them (`loadNames`, Fx ... Mz as messages
// name them): "columns Fx and Fz: units "N" and "kN" differ; give the
// forces in one unit, or convert them with --units".
void RequireOneUnitEach(const RecordReader& reader, std::size_t line, const LoadUnits& units,
                        const std::array<std::string, 6>& loadNames);
