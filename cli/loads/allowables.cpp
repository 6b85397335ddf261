#include "loads/allowables.h"

#include <algorithm>
#include <cmath>

#include "loads/angle_column.h"
#include "loads/table_header.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/near_key.h"
#include "table/windows1252_text.h"

namespace {

// The names that standards give the resultants' limits, beside F and M.
struct LimitAlias {
    std::size_t quantity;
    const char* name;
};
constexpr std::array<LimitAlias, 2> kLimitAliases = {{{kForceResultant, "FR"}, {kMomentResultant, "MR"}}};

struct LimitColumn {
    std::size_t quantity = kQuantityCount;  // kQuantityCount: no limit
    const char* name = nullptr;             // as the column spells it
};

// The quantity that the header field `text` limits.
LimitColumn LimitColumnOf(std::string_view text) {
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (IsColumnNamed(text, kQuantityNames[k])) return {k, kQuantityNames[k]};
    }
    for (const LimitAlias& alias : kLimitAliases) {
        if (IsColumnNamed(text, alias.name)) return {alias.quantity, alias.name};
    }
    return {};
}

// "Fx, Fy, Fz, Mx, My, Mz, F or FR, M or MR".
std::string LimitNameList() {
    std::string list;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (k != 0) list += ", ";
        list += kQuantityNames[k];
        for (const LimitAlias& alias : kLimitAliases) {
            if (alias.quantity == k) list += std::string(" or ") + alias.name;
        }
    }
    return list;
}

// Whether a limit cell says "no limit" in words a table uses for it: a
// dash (hyphen, en or em dash) or "n/a" in any case, blanks around.
bool SaysNoLimit(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    for (const std::string_view word : {"-", "\xE2\x80\x93", "\xE2\x80\x94", "n/a"}) {
        if (EqualIgnoringCase(trimmed, word)) return true;
    }
    return false;
}

}  // namespace

Allowables::Allowables(KeyedTable& table, std::string_view angleName)
    : name_(table.name()),
      headerLine_(table.headerLine()),
      decimalMark_(table.decimalMark()),
      keyName_(table.KeyName()),
      keys_(std::make_shared<KeyIndex>()) {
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
        const LimitColumn limit = LimitColumnOf(columns[index]);
        const std::size_t k = limit.quantity;
        if (k == kQuantityCount) {
            table.Fail(headerLine_, "column " + std::to_string(index + 1) + " " +
                                        QuoteField(TrimBlanks(columns[index])) + " is neither the key " +
                                        CutText(keyName_) + ", the angle nor a limit (" + LimitNameList() + ")");
        }
        if (limitColumns[k] && std::string_view(columnNames_[k]) == limit.name) {
            table.Fail(headerLine_, std::string("column ") + limit.name + " appears twice");
        }
        if (limitColumns[k]) {
            table.Fail(headerLine_, "columns " + QuoteField(TrimBlanks(columns[*limitColumns[k]])) + " and " +
                                        QuoteField(TrimBlanks(columns[index])) + " are both the limit of " +
                                        kQuantityNames[k] + "; keep one");
        }
        limitColumns[k] = index;
        limited_[k] = true;
        columnNames_[k] = limit.name;
        std::string decoded;
        units_[k] = std::string(SplitColumnName(TextAsUtf8(columns[index], decoded)).unit);
    }
    // A check of no limits would end as a check that found nothing.
    if (std::find(limited_.begin(), limited_.end(), true) == limited_.end()) {
        table.Fail(headerLine_, "no limit column (" + LimitNameList() + "): name the limits in the header; a table " +
                                    "of angles alone goes with --angles");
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
            if (SaysNoLimit(row.texts[*limitColumns[k]])) {
                ++noLimitCells_;
                continue;
            }
            const double value = table.Number(row, *limitColumns[k]);
            const auto fail = [&](const char* reason) {
                table.Fail(row.lines[*limitColumns[k]], std::string("column ") + columnNames_[k] + ": " +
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

std::string Allowables::NoLimitNote() const {
    if (noLimitCells_ == 0) return {};
    return std::to_string(noLimitCells_) + (noLimitCells_ == 1 ? " cell" : " cells") + " of " + name_ +
           " with \"-\" or \"n/a\" read as no limit";
}

const Limits* Allowables::Find(std::string_view key) const {
    const std::optional<std::size_t> number = keys_->Find(TrimBlanks(key));
    return number ? &limits_[*number] : nullptr;
}

std::string Allowables::NearKeyNote(std::string_view key, char keyMark) const {
    return ::NearKeyNote(*keys_, name_, decimalMark_, key, keyMark);
}
