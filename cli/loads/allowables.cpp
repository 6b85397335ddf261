#include "loads/allowables.h"

#include <cmath>

#include "loads/angle_column.h"
#include "loads/table_header.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/windows1252_text.h"

Allowables::Allowables(KeyedTable& table, std::string_view angleName)
    : name_(table.name()),
      headerLine_(table.headerLine()),
      keyName_(table.KeyName()),
      keys_(std::make_shared<KeyIndex>()) {
    const std::array<const char*, kQuantityCount>& names = kQuantityNames;
    const std::vector<std::string>& columns = table.columns();

    // Step 1: every column but the key is the angle or a limit; a column the
    // check would not read could be a limit under a name it does not know.
    std::array<std::optional<std::size_t>, kQuantityCount> limitColumns;
    bool hasAngle = false;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (index == table.keyColumn()) continue;
        std::string reason;
        switch (MatchAngleColumn(columns[index], angleName, reason)) {
        case AngleColumnMatch::kAngle:
            hasAngle = true;  // AnglesByKey reads it, and refuses it twice
            continue;
        case AngleColumnMatch::kRefused:
            table.Fail(headerLine_, reason);
        case AngleColumnMatch::kOther:
            break;
        }
        std::size_t k = 0;
        while (k < kQuantityCount && !IsColumnNamed(columns[index], names[k])) ++k;
        if (k == kQuantityCount) {
            table.Fail(headerLine_, "column " + std::to_string(index + 1) + " " +
                                        QuoteField(TrimBlanks(columns[index])) + " is neither the key " +
                                        CutText(keyName_) + ", the angle nor a limit (Fx, Fy, Fz, Mx, My, Mz, F, M)");
        }
        if (limitColumns[k]) table.Fail(headerLine_, std::string("column ") + names[k] + " appears twice");
        limitColumns[k] = index;
        limited_[k] = true;
        std::string decoded;
        units_[k] = std::string(SplitColumnName(TextAsUtf8(columns[index], decoded)).unit);
    }
    if (hasAngle) angles_.emplace(table, angleName, keys_);

    // Step 2: each key once, with its limits and angle.
    KeyedRow row;
    while (table.NextRow(row)) {
        const std::size_t keyLine = row.lines[table.keyColumn()];
        const KeyIndex::Entry key = keys_->Add(row.key, keyLine);
        if (!key.added) {
            table.Fail(keyLine, "column " + CutText(keyName_) + ": key " + QuoteField(row.key) +
                                    " appears twice (first on line " + std::to_string(keys_->LineOf(key.number)) + ")");
        }
        Limits& limits = limits_.emplace_back();
        for (std::size_t k = 0; k < kQuantityCount; ++k) {
            if (!limitColumns[k] || IsBlankText(row.texts[*limitColumns[k]])) continue;
            const double value = table.Number(row, *limitColumns[k]);
            const auto fail = [&](const char* reason) {
                table.Fail(row.lines[*limitColumns[k]], std::string("column ") + names[k] + ": " +
                                                            QuoteField(TrimBlanks(row.texts[*limitColumns[k]])) +
                                                            reason);
            };
            if (!std::isfinite(value)) fail(" is not a finite number");
            if (!(value > 0)) fail(" is not a positive number");
            limits[k] = value;
        }
        if (angles_) angles_->Take(table, row, key);
    }
}

const Limits* Allowables::Find(std::string_view key) const {
    const std::optional<std::size_t> number = keys_->Find(TrimBlanks(key));
    return number ? &limits_[*number] : nullptr;
}
