// The allowable loads of each nozzle, read from a table with one row per
// key: the key column, any of the limit columns Fx ... Mz, F and M (units
// allowed in their names), and optionally the Angle column, which gives the
// nozzle's angle.
//
// A limit is a positive finite number; an empty cell is no limit. The
// whole table is read and checked before any load row is converted, so a
// bad allowables table converts nothing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "record_reader.h"

// The limits in the order Fx, Fy, Fz, Mx, My, Mz, F, M.
constexpr std::size_t kLimitCount = 8;
using Limits = std::array<std::optional<double>, kLimitCount>;

// The header names of the limit columns, in the order of Limits.
const std::array<const char*, kLimitCount>& LimitNames();

struct NozzleAllowables {
    Limits limits;
    std::optional<double> angle;
};

struct AllowablesTable {
    std::string name;             // the file, as messages call it
    std::size_t headerLine = 0;   // the line of its header
    std::string keyName;          // the key column's name as the header writes it
    std::array<bool, kLimitCount> limited{};    // which limit columns the table has
    std::array<std::string, kLimitCount> units;  // their units, empty for none
    bool hasAngle = false;
    std::unordered_map<std::string, NozzleAllowables> byKey;

    // The allowables of `key` (blanks around it ignored), or null.
    const NozzleAllowables* Find(std::string_view key) const;
};

// Reads the table that `reader` reads. `keyName` names the key column;
// empty means the first column. Throws ConverterError (kData) naming the
// file, line and column for a table without a header, no key column, a
// column that is neither the key, Angle nor a limit, a column twice, a
// record of another width than the header, an empty or repeated key, or a
// value that is not a number, not positive or not finite.
AllowablesTable ReadAllowables(RecordReader& reader, const std::string& keyName);
