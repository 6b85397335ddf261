// The units of a load table's six load columns, from its header or its
// units row, and the refusal of units that would be mixed: the rotation
// adds Fx to Fz and Mx to Mz, the resultants add all three, and the check
// divides by the allowables. Units are compared as written, case included;
// a column without a unit is compared with none. No unit is converted.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "loads/allowables.h"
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
// forces in one unit, no conversion is guessed".
void RequireOneUnitEach(const RecordReader& reader, std::size_t line, const LoadUnits& units,
                        const std::array<std::string, 6>& loadNames);

// Fails when a limit's unit differs from that of a load column it is held
// against: a force limit against all three force columns, a moment limit
// against the moment columns. The message names the allowables' header
// for units of the load table's header (`unitsRowLine` empty), else the
// units row.
void RequireSameUnits(const RecordReader& reader, const LoadUnits& units, std::optional<std::size_t> unitsRowLine,
                      const Allowables& allowables, const std::array<std::string, 6>& loadNames);
