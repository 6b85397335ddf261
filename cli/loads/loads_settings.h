// The loads layer's settings: how loads are converted, what a table's or a
// load set's conversion reads of the command line, checked and converted.
// The program's options (converter_options.h) hold these and add where the
// tables come from and go.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "loads.h"
#include "unit_vocabulary.h"

enum class RotationDirection {
    kGlobalToLocal,  // the default: global loads in, local loads out
    kLocalToGlobal,  // --inverse
};

enum class DigitStyle {
    kOneDecimal,  // the dialog's result text
    kShortest,    // --digits full: the shortest text that reads back exactly
};

// A force unit and a moment unit as given on the command line, each read
// and checked there: "kN" and "kN.m".
struct UnitPair {
    SpeltUnit force;
    SpeltUnit moment;

    // The unit of quantity k's kind (Fx ... Mz, F, M).
    const SpeltUnit& Of(std::size_t k) const { return IsForce(k) ? force : moment; }
};

struct LoadsSettings {
    // The six loads of the single-set form, global or local as the direction
    // says.
    LoadSet components;

    // --angle; a table's Angle column overrides it row by row.
    std::optional<double> angle;

    RotationDirection direction = RotationDirection::kGlobalToLocal;
    DigitStyle digits = DigitStyle::kOneDecimal;
    bool resultants = false;

    // How a table is written: --delimiter (none: found from the header),
    // --decimal (none: a comma for a semicolon table, a full stop otherwise).
    std::optional<char> delimiter;
    std::optional<char> decimalMark;
    // --empty-as-zero: an empty load field reads as 0.
    bool emptyAsZero = false;
    // --angle-column; empty: "Angle".
    std::string angleColumn;
    // --column Fx=NAME and the like, in the order Fx ... Mz; empty: the
    // usual name.
    std::array<std::string, LoadSet::size()> columnNames;
    // --key: the key column's name in the keyed tables, the angles and the
    // allowables (empty: their first column), and in the load table (empty:
    // the keyed tables' name). --key NAME gives both, --key LOADS=TABLE
    // each its own.
    std::string keyName;
    std::string loadKeyName;
    // --allow-missing: a row whose key has no allowables passes as NO
    // LIMITS.
    bool allowMissing = false;

    // --units: every load converted into these units before the rotation
    // (unit_plan.h); --from: the units of the six loads of the single-set
    // form. None: no load is converted.
    std::optional<UnitPair> units;
    std::optional<UnitPair> fromUnits;
};
