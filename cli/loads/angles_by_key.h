// The angle of each key, from an --angles table: a key column and an angle
// column (named as in the load table, see angle_column.h), read as
// companion_rows.h says: a title, notes, a units row whose angle cell is a
// unit of degrees, page breaks; other columns are not read. An allowables
// table with an angle column gives its keys' angles the same way.
//
// The keys are a KeyIndex, which an allowables table shares with its
// limits; beyond that a key costs its angle, 8 bytes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/key_index.h"
#include "table/keyed_table.h"

class AnglesByKey {
public:
    // The header test of an angles table (keyed_table.h) whose angle column
    // is `angleName` (--angle-column; empty: "Angle").
    static HoldsValueColumn HeaderTest(std::string_view angleName);

    // Reads the angles of the rows of `table`; `angleName` is --angle-column
    // (empty: "Angle"). Fails through the table for a missing or refused
    // angle column, an angle that is not a number, and a key listed twice
    // with different angles (the same angle twice is no conflict), and
    // for a unit of the angle in the units row that is not one of degrees.
    AnglesByKey(KeyedTable& table, std::string_view angleName);

    // Finds the angle column of `table` for rows that its reader hands to
    // Take, with their keys added to `keys`. Fails as above.
    AnglesByKey(const KeyedTable& table, std::string_view angleName, std::shared_ptr<const KeyIndex> keys);

    std::size_t angleColumn() const { return angleColumn_; }

    // Fails through the table for the angle's unit in the units row
    // `unitsRow` that is not one of degrees.
    void TakeUnitsRow(const KeyedTable& table, const KeyedRow& unitsRow) const;

    // Takes the angle of `row`, whose key the caller has just added to the
    // keys as `key`. Fails through the table as above.
    void Take(const KeyedTable& table, const KeyedRow& row, KeyIndex::Entry key);

    // The key column's name as written in the angles table's header.
    const std::string& keyName() const { return keyName_; }
    // The angles table's name in messages.
    const std::string& tableName() const { return tableName_; }
    // The note that names the columns of an angles table that are not read
    // (NotReadNote), or an empty text; empty for an allowables table's
    // angles, whose table names them.
    const std::string& notRead() const { return notRead_; }

    // The angle of `key` (blanks around it ignored), or none.
    std::optional<double> Find(std::string_view key) const;

    // For a key that Find did not find, written with the decimal mark
    // `keyMark`: the note that names the key it likely means (near_key.h),
    // or an empty text.
    std::string NearKeyNote(std::string_view key, char keyMark) const;

private:
    std::string keyName_;
    std::string tableName_;
    PlaceKind tableKind_;    // how the table names its lines
    std::string angleName_;  // as messages name it
    std::string notRead_;
    std::size_t angleColumn_ = 0;
    char decimalMark_ = '.';  // the table's, for its keys that are numbers
    std::shared_ptr<const KeyIndex> keys_;
    std::vector<double> angles_;  // by key number
};
