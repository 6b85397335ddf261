/*
 * Builds a list of key and angle pairs once, in the constructor, and then answers look-ups by
 * binary search. The constructor finds the one angle column, reads each row's angle, sorts by key
 * and drops repeats; Find depends on that order. Errors in the table go through table.Fail, which
 * must not return, since the code goes on as if the check had passed.
 */
#include "angles_by_key.h"

#include <algorithm>
#include <cstddef>

#include "angle_column.h"
#include "blank_text.h"
#include "field_message.h"
#include "field_quote.h"

AnglesByKey::AnglesByKey(const KeyedTable& table, std::string_view angleName)
    : keyName_(TrimBlanks(table.columns()[table.keyColumn()])), tableName_(table.name()) {
    // Step 1: the angle column.
    std::optional<std::size_t> angleColumn;
    std::string reason;
    for (std::size_t i = 0; i < table.columns().size(); ++i) {
        // The key column can't serve as the angle too, even if its name would match.
        if (i == table.keyColumn()) continue;
        switch (MatchAngleColumn(table.columns()[i], angleName, reason)) {
        case AngleColumnMatch::kAngle:
            if (angleColumn) {
                table.Fail(table.headerLine(),
                           "column " + std::string(TrimBlanks(table.columns()[i])) + " appears twice");
            }
            angleColumn = i;
            break;
        case AngleColumnMatch::kRefused:
            table.Fail(table.headerLine(), reason);
        case AngleColumnMatch::kOther:
            break;
        }
    }
    if (!angleColumn) {
        table.Fail(table.headerLine(), "missing column " + std::string(angleName.empty() ? "Angle" : angleName) + "; " +
                                           ColumnList(table.columns()));
    }

    // Step 2: every key's angle; a key twice must agree with itself.
    struct Entry {
        const KeyedRow* row;
        double angle;
    };
    std::vector<Entry> entries;
    for (const KeyedRow& row : table.rows()) entries.push_back({&row, table.Number(row, *angleColumn)});
    // Brings equal keys together and, being stable, keeps their rows in table order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.row->key < b.row->key; });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i].row->key == entries[i - 1].row->key) {
            // Comparing with the neighbour is enough, as a differing angle ends the reading: 30,
            // 30, 45 for one key skips the second and fails at the third.
            if (entries[i].angle == entries[i - 1].angle) continue;
            const std::size_t firstLine = entries[i - 1].row->lines[table.keyColumn()];
            table.Fail(
                entries[i].row->lines[table.keyColumn()],
                "key " + QuoteField(entries[i].row->key) + " has another angle on line " + std::to_string(firstLine));
        }
        angles_.emplace_back(entries[i].row->key, entries[i].angle);
    }
}

std::optional<double> AnglesByKey::Find(std::string_view key) const {
    const std::string_view trimmed = TrimBlanks(key);
    const auto found = std::lower_bound(angles_.begin(), angles_.end(), trimmed,
                                        [](const std::pair<std::string, double>& entry, std::string_view wanted) {
                                            return std::string_view(entry.first) < wanted;
                                        });
    // lower_bound gives the first key not less than the one wanted: with A and C stored, B lands
    // on C and must be turned down.
    if (found == angles_.end() || found->first != trimmed) return std::nullopt;
    return found->second;
}
