#include "loads/angles_by_key.h"

#include <algorithm>
#include <utility>

#include "loads/angle_column.h"
#include "loads/companion_rows.h"
#include "precondition.h"
#include "table/blank_text.h"
#include "table/field_message.h"
#include "table/field_quote.h"
#include "table/near_key.h"
#include "table/table_number.h"
#include "table/windows1252_text.h"

HoldsValueColumn AnglesByKey::HeaderTest(std::string_view angleName) {
    return [angleName = std::string(angleName)](const std::vector<std::string>& fields) {
        DataProblem reason("");
        return std::any_of(fields.begin(), fields.end(), [&](const std::string& field) {
            return MatchAngleColumn(field, angleName, reason) == AngleColumnMatch::kAngle;
        });
    };
}

AnglesByKey::AnglesByKey(const KeyedTable& table, std::string_view angleName, std::shared_ptr<const KeyIndex> keys)
    : keyName_(table.KeyName()),
      tableName_(table.name()),
      tableKind_(table.source().placeKind()),
      angleName_(AngleColumnName(angleName)),
      decimalMark_(table.decimalMark()),
      keys_(std::move(keys)) {
    std::optional<std::size_t> angleColumn;
    DataProblem reason("");
    for (std::size_t i = 0; i < table.columns().size(); ++i) {
        if (i == table.keyColumn()) continue;
        switch (MatchAngleColumn(table.columns()[i], angleName, reason)) {
        case AngleColumnMatch::kAngle:
            if (angleColumn) {
                table.Fail(table.headerLine(), "column " + CutText(TrimBlanks(table.columns()[i])) + " appears twice");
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
        table.Fail(table.headerLine(),
                   "missing column " + CutText(AngleColumnName(angleName)) + "; " + ColumnList(table.columns()));
    }
    angleColumn_ = *angleColumn;
}

AnglesByKey::AnglesByKey(KeyedTable& table, std::string_view angleName) : AnglesByKey(table, angleName, nullptr) {
    // The keys are added here, so the index is this object's own.
    const auto keys = std::make_shared<KeyIndex>();
    keys_ = keys;
    std::vector<std::string> others;
    for (std::size_t i = 0; i < table.columns().size(); ++i) {
        if (i != table.keyColumn() && i != angleColumn_) others.push_back(table.columns()[i]);
    }
    notRead_ = NotReadNote(tableName_, others);
    CompanionRows rows(table, {angleColumn_}, "angles");
    KeyedRow row;
    for (CompanionRecord kind; (kind = rows.Next(row)) != CompanionRecord::kEnd;) {
        if (kind == CompanionRecord::kUnitsRow) {
            TakeUnitsRow(table, row);
            continue;
        }
        Take(table, row, keys->Add(row.key, table.PlaceOf(row, table.keyColumn()).line));
    }
}

void AnglesByKey::TakeUnitsRow(const KeyedTable& table, const KeyedRow& unitsRow) const {
    std::string decoded;
    const std::string_view unit = TrimBlanks(TextAsUtf8(unitsRow.texts[angleColumn_], decoded));
    if (IsDegreeUnit(unit)) return;
    table.Fail(table.PlaceOf(unitsRow, angleColumn_),
               "column " + angleName_ + ": " + QuoteField(unit) + " in the units row; the angle must be in degrees");
}

void AnglesByKey::Take(const KeyedTable& table, const KeyedRow& row, KeyIndex::Entry key) {
    PARVOLENT_EXPECTS(key.added ? key.number == angles_.size() : key.number < angles_.size());
    std::string scratch;
    std::string numberScratch;
    const std::optional<double> written =
        ReadTableNumber(AngleNumberText(row.texts[angleColumn_], scratch), decimalMark_, numberScratch);
    // Number() says what is wrong with a cell that is no angle.
    const double angle = written ? *written : table.Number(row, angleColumn_);
    const std::string problem = AngleProblem(angle, row.texts[angleColumn_]);
    if (!problem.empty()) {
        table.Fail(table.PlaceOf(row, angleColumn_),
                   "column " + std::string(TrimBlanks(table.columns()[angleColumn_])) + ": " + problem);
    }
    if (key.added) {
        angles_.push_back(angle);
        return;
    }
    if (angle == angles_[key.number]) return;
    table.Fail(table.PlaceOf(row, table.keyColumn()),
               "key " + QuoteField(row.key) + " has another angle on " +
                   LineText(table.source().placeKind(), keys_->LineOf(key.number)));
}

std::optional<double> AnglesByKey::Find(std::string_view key) const {
    const std::optional<std::size_t> number = keys_->Find(TrimBlanks(key));
    if (!number) return std::nullopt;
    return angles_[*number];
}

std::string AnglesByKey::NearKeyNote(std::string_view key, char keyMark) const {
    return ::NearKeyNote(*keys_, tableName_, tableKind_, decimalMark_, key, keyMark);
}
