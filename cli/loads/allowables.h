// The allowable loads of each nozzle, from a keyed table (keyed_table.h):
// the key column, any of the limit columns Fx ... Mz, F and M (units
// allowed in their names), and optionally the angle column, which then
// gives each key its angle as an --angles table does. F and M may be
// spelt FR and MR, as standards name the resultants' limits; the ratios
// keep the one name of each quantity (RatioF, RatioM).
//
// A limit is a positive finite number; an empty cell is no limit, and so
// is a dash or "n/a", which the summary notes. The
// whole table is checked before any load row is converted, so a bad
// allowables table converts nothing.
//
// Beyond its text a key costs its index entry (key_index.h: 24 to 32
// bytes), its limits (128 bytes) and, with the angle column, its angle (8
// bytes): about 160 bytes in all.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "loads.h"
#include "loads/angles_by_key.h"
#include "table/key_index.h"
#include "table/keyed_table.h"

// The limits of the quantities in the order of kQuantityNames (loads.h):
// Fx, Fy, Fz, Mx, My, Mz, F, M, also the names of the limit columns.
using Limits = std::array<std::optional<double>, kQuantityCount>;

class Allowables {
public:
    // Reads the limits (and angles) of the rows of `table`; `angleName` is
    // --angle-column (empty: "Angle"). Fails through the table, naming the
    // line and column, for a column that is neither the key, the angle nor
    // a limit, a column twice, a key listed twice, and a limit that is not
    // a number, not positive or not finite; two columns for one quantity
    // (F and FR) included.
    Allowables(KeyedTable& table, std::string_view angleName);

    const std::string& name() const { return name_; }
    std::size_t headerLine() const { return headerLine_; }
    // The key column's name as written in the header.
    const std::string& keyName() const { return keyName_; }
    // Whether the table has limit column k, and its unit (empty for none).
    bool Limited(std::size_t k) const { return limited_[k]; }
    const std::string& Unit(std::size_t k) const { return units_[k]; }
    // The name of limit column k as the table spells it, for messages:
    // "FR" where the table limits F under that name.
    const char* ColumnName(std::size_t k) const { return columnNames_[k]; }

    // How many cells said "no limit" with a dash or "n/a", for the
    // summary ("2 cells of allowables.csv with ..."); empty for none.
    std::string NoLimitNote() const;

    // The limits of `key` (blanks around it ignored), or null.
    const Limits* Find(std::string_view key) const;

    // For a key that Find did not find, written with the decimal mark
    // `keyMark`: the note that names the key it likely means (near_key.h),
    // or an empty text.
    std::string NearKeyNote(std::string_view key, char keyMark) const;

    // The angles of the keys when the table has the angle column.
    const std::optional<AnglesByKey>& angles() const { return angles_; }

private:
    std::string name_;
    std::size_t headerLine_ = 0;
    char decimalMark_ = '.';  // the table's, for its keys that are numbers
    std::string keyName_;
    std::array<bool, kQuantityCount> limited_{};
    std::array<std::string, kQuantityCount> units_;
    std::array<const char*, kQuantityCount> columnNames_ = kQuantityNames;
    std::shared_ptr<KeyIndex> keys_;
    // By key number. A deque grows without copying what it holds, so that
    // the last growth of a million keys does not hold their limits twice.
    std::deque<Limits> limits_;
    std::optional<AnglesByKey> angles_;
    std::size_t noLimitCells_ = 0;
};
