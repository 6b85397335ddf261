#include "loads/allowables.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "loads/angle_column.h"
#include "loads/column_units.h"
#include "loads/companion_rows.h"
#include "loads/load_hint.h"
#include "loads/table_header.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/near_key.h"
#include "table/windows1252_text.h"
#include "unit_vocabulary.h"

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

// Whether the header field `text`, which names no limit, looks like one: a
// word of its name (between marks other than letters and digits) is F or
// M with R, x, y or z after it ("Fx max", "FRx", "Allowable Mz"), or its
// unit is one of forces or moments ("Axial (kN)"). Read as no limit, it
// would leave a component unchecked.
bool LooksLikeLimit(std::string_view text) {
    std::string decoded;
    const ColumnName column = SplitColumnName(TextAsUtf8(text, decoded));
    if (!column.unit.empty() && ParseUnit(column.unit)) return true;
    const auto isWordByte = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    const auto isIn = [](char c, std::string_view set) { return set.find(c) != std::string_view::npos; };
    const std::string_view name = column.name;
    for (std::size_t begin = 0; begin < name.size();) {
        std::size_t end = begin;
        while (end < name.size() && isWordByte(name[end])) ++end;
        std::string_view word = name.substr(begin, end - begin);
        begin = end + 1;
        if (word.empty() || !isIn(word.front(), "FfMm")) continue;
        word.remove_prefix(1);
        if (!word.empty() && isIn(word.front(), "Rr")) word.remove_prefix(1);
        if (!word.empty() && isIn(word.front(), "XxYyZz")) word.remove_prefix(1);
        if (word.empty()) return true;
    }
    return false;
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

HoldsValueColumn Allowables::HeaderTest(std::string_view angleName) {
    const HoldsValueColumn holdsAngle = AnglesByKey::HeaderTest(angleName);
    return [holdsAngle](const std::vector<std::string>& fields) {
        return holdsAngle(fields) || std::any_of(fields.begin(), fields.end(), [](const std::string& field) {
                   return LimitColumnOf(field).quantity != kQuantityCount;
               });
    };
}

Allowables::Allowables(KeyedTable& table, std::string_view angleName)
    : name_(table.name()),
      headerLine_(table.headerLine()),
      placeKind_(table.source().placeKind()),
      decimalMark_(table.decimalMark()),
      keyName_(table.KeyName()),
      keys_(std::make_shared<KeyIndex>()) {
    bool hasAngle = false;
    const LimitColumns limitColumns = ReadColumns(table, angleName, hasAngle);
    if (hasAngle) angles_.emplace(table, angleName, keys_);
    std::vector<std::size_t> valueColumns;
    for (const std::optional<std::size_t>& column : limitColumns) {
        if (column) valueColumns.push_back(*column);
    }
    if (angles_) valueColumns.push_back(angles_->angleColumn());
    CompanionRows rows(table, std::move(valueColumns), "limits");

    // Step 2: each key once, with its limits and angle; the units row's
    // units for the limits that the header gives none.
    KeyedRow row;
    for (CompanionRecord kind; (kind = rows.Next(row)) != CompanionRecord::kEnd;) {
        if (kind == CompanionRecord::kUnitsRow) {
            TakeUnitsRow(table, row, limitColumns);
            continue;
        }
        const KeyIndex::Entry key = TakeLimits(table, row, limitColumns);
        if (angles_) angles_->Take(table, row, key);
    }
}

Allowables::LimitColumns Allowables::ReadColumns(const KeyedTable& table, std::string_view angleName, bool& hasAngle) {
    const std::vector<std::string>& columns = table.columns();
    LimitColumns limitColumns;
    std::vector<std::string> notRead;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (index == table.keyColumn()) continue;
        DataProblem reason("");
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
        if (k == kQuantityCount && LooksLikeLimit(columns[index])) {
            table.Fail(headerLine_, "column " + std::to_string(index + 1) + " " +
                                        QuoteField(TrimBlanks(columns[index])) +
                                        " looks like a limit, but is named none of " + LimitNameList() +
                                        ": name the limit so, or rename the column");
        }
        if (k == kQuantityCount) {
            notRead.push_back(columns[index]);
            continue;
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
        unitPlaces_[k] = {headerLine_, index + 1};
    }
    // A check of no limits would end as a check that found nothing.
    if (std::find(limited_.begin(), limited_.end(), true) == limited_.end()) {
        table.Fail(headerLine_, WithLoadHint("no limit column (" + LimitNameList() + "): name the limits in the header",
                                             LoadHint::kAnglesTable));
    }
    notRead_ = NotReadNote(name_, notRead);
    return limitColumns;
}

KeyIndex::Entry Allowables::TakeLimits(const KeyedTable& table, const KeyedRow& row, const LimitColumns& limitColumns) {
    const TablePlace keyPlace = table.PlaceOf(row, table.keyColumn());
    const KeyIndex::Entry key = keys_->Add(row.key, keyPlace.line);
    if (!key.added) {
        table.Fail(keyPlace, "column " + CutText(keyName_) + ": key " + QuoteField(row.key) +
                                 " appears twice (first on " +
                                 LineText(table.source().placeKind(), keys_->LineOf(key.number)) + ")");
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
            table.Fail(table.PlaceOf(row, *limitColumns[k]), std::string("column ") + columnNames_[k] + ": " +
                                                                 QuoteField(TrimBlanks(row.texts[*limitColumns[k]])) +
                                                                 reason);
        };
        if (!std::isfinite(value)) fail(" is not a finite number");
        if (!(value > 0)) fail(" is not a positive number");
        limits[k] = value;
    }
    return key;
}

std::string Allowables::NoLimitNote() const {
    if (noLimitCells_ == 0) return {};
    return std::to_string(noLimitCells_) + (noLimitCells_ == 1 ? " cell" : " cells") + " of " + name_ +
           " with \"-\" or \"n/a\" read as no limit";
}

void Allowables::TakeUnitsRow(const KeyedTable& table, const KeyedRow& unitsRow, const LimitColumns& limitColumns) {
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!limitColumns[k]) continue;
        std::string decoded;
        const std::string unit(TrimBlanks(TextAsUtf8(unitsRow.texts[*limitColumns[k]], decoded)));
        if (unit.empty()) continue;
        const TablePlace line = table.PlaceOf(unitsRow, *limitColumns[k]);
        const std::string column = std::string("column ") + columnNames_[k] + ": ";
        const UnitKind kind = IsForce(k) ? UnitKind::kForce : UnitKind::kMoment;
        ReadUnitOfKind(
            unit, kind, [&] { table.Fail(line, column + UnknownUnitMessage(unit)); },
            [&](UnitKind other) { table.Fail(line, column + OtherKindMessage(unit, other, columnNames_[k], kind)); });
        if (units_[k].empty()) {
            units_[k] = unit;
            unitPlaces_[k] = line;
        } else if (!IsSameUnit(units_[k], unit)) {
            table.Fail(line, column + "the header gives unit " + QuoteField(units_[k]) + " and the units row " +
                                 QuoteField(unit) + "; give one unit");
        }
    }
    if (angles_) angles_->TakeUnitsRow(table, unitsRow);
}

const Limits* Allowables::Find(std::string_view key) const {
    const std::optional<std::size_t> number = keys_->Find(TrimBlanks(key));
    return number ? &limits_[*number] : nullptr;
}

std::string Allowables::NearKeyNote(std::string_view key, char keyMark) const {
    return ::NearKeyNote(*keys_, name_, placeKind_, decimalMark_, key, keyMark);
}
