// The allowable loads of each nozzle, from a keyed table (keyed_table.h)
// read as companion_rows.h says (a title, notes, a units row, page
// breaks): the key column, any of the limit columns Fx ... Mz, F and M
// (units allowed in their names, or given by the units row), and
// optionally the angle column, which then gives each key its angle as an
// --angles table does. F and M may be spelt FR and MR, as standards name
// the resultants' limits; the ratios keep the one name of each quantity
// (RatioF, RatioM). Other columns (a size, a rating, remarks) are not
// read, but one that looks like a limit is refused.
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
    // The header test of an allowables table (keyed_table.h) whose angle
    // column is `angleName` (--angle-column; empty: "Angle"): a limit
    // column or the angle column.
    static HoldsValueColumn HeaderTest(std::string_view angleName);

    // Reads the limits (and angles) of the rows of `table`; `angleName` is
    // --angle-column (empty: "Angle"). Fails through the table, naming the
    // line and column, for a column that looks like a limit but is none, a
    // column twice, a key listed twice, a limit that is not a number, not
    // positive or not finite, and a unit in the units row that is not
    // known, not of its limit's kind or not the header's; two columns for
    // one quantity (F and FR) included.
    Allowables(KeyedTable& table, std::string_view angleName);

    const std::string& name() const { return name_; }
    std::size_t headerLine() const { return headerLine_; }
    // The key column's name as written in the header.
    const std::string& keyName() const { return keyName_; }
    // Whether the table has limit column k, its unit (empty for none) and
    // the field that gives the unit: the header's, or the units row's.
    bool Limited(std::size_t k) const { return limited_[k]; }
    const std::string& Unit(std::size_t k) const { return units_[k]; }
    const TablePlace& UnitPlace(std::size_t k) const { return unitPlaces_[k]; }
    // How the table names its places (TableSource::placeKind).
    PlaceKind placeKind() const { return placeKind_; }
    // The note that names the columns not read (NotReadNote), or an empty
    // text.
    const std::string& notRead() const { return notRead_; }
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
    using LimitColumns = std::array<std::optional<std::size_t>, kQuantityCount>;

    // Step 1 of the reading: every column but the key is the angle, a
    // limit, or not read; a column that looks like a limit could be one
    // under a name that the check does not know. Sets `hasAngle` when the
    // table has an angle column, and keeps the note of the columns not read.
    LimitColumns ReadColumns(const KeyedTable& table, std::string_view angleName, bool& hasAngle);
    // Step 2, for each row: its key once, with its limits; the key's entry.
    KeyIndex::Entry TakeLimits(const KeyedTable& table, const KeyedRow& row, const LimitColumns& limitColumns);
    // Takes the units of the units row `unitsRow` for the limits in
    // `limitColumns`, and its angle's unit.
    void TakeUnitsRow(const KeyedTable& table, const KeyedRow& unitsRow, const LimitColumns& limitColumns);

    std::string name_;
    std::size_t headerLine_ = 0;
    PlaceKind placeKind_ = PlaceKind::kLine;
    char decimalMark_ = '.';  // the table's, for its keys that are numbers
    std::string keyName_;
    std::array<bool, kQuantityCount> limited_{};
    std::array<std::string, kQuantityCount> units_;
    std::array<TablePlace, kQuantityCount> unitPlaces_{};
    std::string notRead_;
    std::array<const char*, kQuantityCount> columnNames_ = kQuantityNames;
    std::shared_ptr<KeyIndex> keys_;
    // By key number. A deque grows without copying what it holds, so that
    // the last growth of a million keys does not hold their limits twice.
    std::deque<Limits> limits_;
    std::optional<AnglesByKey> angles_;
    std::size_t noLimitCells_ = 0;
};

// The angle of each key where a run has an angles table, an allowables
// table, both or neither (either may be null): the angles table's, else the
// allowables' angle column; null for neither.
inline const AnglesByKey* KeyAnglesOf(const AnglesByKey* anglesTable, const Allowables* allowables) {
    if (anglesTable != nullptr) return anglesTable;
    return allowables != nullptr && allowables->angles() ? &*allowables->angles() : nullptr;
}
