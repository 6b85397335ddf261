// The angle of each key, from an --angles table: a key column and an angle
// column (named as in the load table, see angle_column.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keyed_table.h"

class AnglesByKey {
public:
    // Takes the angles of `table`; `angleName` is --angle-column (empty:
    // "Angle"). Fails through the table for a missing or refused angle
    // column, an angle that is not a number, and a key listed twice with
    // different angles (the same angle twice is no conflict).
    AnglesByKey(const KeyedTable& table, std::string_view angleName);

    // The key column's name as written in the angles table's header.
    const std::string& keyName() const { return keyName_; }
    // The angles table's name in messages.
    const std::string& tableName() const { return tableName_; }

    // The angle of `key` (blanks around it ignored), or none.
    std::optional<double> Find(std::string_view key) const;

private:
    std::string keyName_;
    std::string tableName_;
    std::vector<std::pair<std::string, double>> angles_;  // sorted by key
};
