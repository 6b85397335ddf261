// The units of a load table's six load columns, read once where the table
// writes them, its header or its units row, and the refusal of units that
// are not known or would be mixed: the rotation adds Fx to Fz and Mx to
// Mz, and the resultants add all three. A load column's unit is one that
// core/unit_vocabulary.h knows, of the column's kind, wherever it is
// written; two spellings of one unit ("N.m", "N·m", "NM") are that unit;
// a column without a unit is compared with none. Only --units converts
// them (loads/unit_plan.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "loads/table_header.h"
#include "table/table_source.h"
#include "unit_vocabulary.h"

// The unit of each load column, Fx ... Mz; none where none is given.
using LoadUnits = std::array<std::optional<SpeltUnit>, 6>;

// The units in the header's load column names ("Fx (N)"). Fails through
// `reader` at the unit's field (the header's line, the field's column;
// table_source.h) for a unit that core/unit_vocabulary.h
// does not know, or of the other kind than its column's, naming the
// column (`loadNames`, Fx ... Mz as messages name them) and the units
// known; for "local", with what to do for local loads.
LoadUnits ReadHeaderUnits(const TableSource& reader, const Record& header, const TableColumns& columns,
                          const std::array<std::string, 6>& loadNames);

// The units row's load fields, without blanks around them, refused at its
// line, in their fields' columns, as ReadHeaderUnits refuses them.
LoadUnits ReadUnitsRowUnits(const TableSource& reader, const Record& unitsRow, const TableColumns& columns,
                            const std::array<std::string, 6>& loadNames);

// Fails through `reader` at the field of `unitsRow` in a load column
// whose unit in the header and unit in the units row (`rowUnits`) are both
// given and not one unit.
void RequireUnitsAgree(const TableSource& reader, const Record& unitsRow, const TableColumns& columns,
                       const LoadUnits& header, const LoadUnits& rowUnits, const std::array<std::string, 6>& loadNames);

// Whether the texts `a` and `b` are one unit: written alike, or spellings
// of one unit that core/unit_vocabulary.h knows. For units still held as
// text (an allowables table's); units read as values compare with
// IsSameUnit of core/unit_vocabulary.h.
bool IsSameUnit(const std::string& a, const std::string& b);

// ""tons" is not a unit the converter knows; it knows forces N, ...".
std::string UnknownUnitMessage(std::string_view unit);

// ""N.m" is a unit of moment, and Fx is a force": `unit` of kind `kind`
// written for `column`, which holds a `columnKind`.
std::string OtherKindMessage(std::string_view unit, UnitKind kind, std::string_view column, UnitKind columnKind);

// Fails through `reader` at `line` when force columns, or moment columns,
// differ in unit, naming two of them (`loadNames`, Fx ... Mz as messages
// name them): "columns Fx and Fz: units "N" and "kN" differ; give the
// forces in one unit, or convert them with --units".
void RequireOneUnitEach(const TableSource& reader, std::size_t line, const LoadUnits& units,
                        const std::array<std::string, 6>& loadNames);
