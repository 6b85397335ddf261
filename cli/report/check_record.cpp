#include "report/check_record.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/data_error.h"
#include "table/windows1252_text.h"

namespace {

// The names of the columns that tell a row's load case, compared as
// IsColumnNamed compares: they go beside the key in the table and label
// the chart's bars.
constexpr std::string_view kLoadCaseNames[] = {"Load case", "Loadcase",  "Load_case",        "Case",       "LC",
                                               "Load",      "Condition", "Load combination", "Combination"};

bool IsLoadCaseName(std::string_view name) {
    return std::any_of(std::begin(kLoadCaseNames), std::end(kLoadCaseNames),
                       [&](std::string_view known) { return IsColumnNamed(name, known); });
}

// The row's largest ratio by the summary's ranking.
void FindLargest(ReportRow& row) {
    if (!row.check) return;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        const std::optional<double>& ratio = row.check->ratios[k];
        if (!ratio || (row.largest && !RatioRanksAbove(*ratio, *row.largest))) continue;
        row.largest = ratio;
        row.largestQuantity = k;
    }
}

bool Governs(const ReportRow& row, const std::optional<ReportRow>& governing) {
    return row.largest && (!governing || !governing->largest || RatioRanksAbove(*row.largest, *governing->largest));
}

}  // namespace

std::string_view CheckRecord::TextOf(const Field& field) {
    return TextAsUtf8(TrimBlanks(FieldText(field, fieldScratch_)), utf8Scratch_);
}

void CheckRecord::Start(const ConvertedColumns& columns) {
    columns_ = columns;
    for (std::size_t i = 0; i < columns_.names.size(); ++i) {
        if (columns_.key == i || columns_.angle == i) continue;
        if (std::find(columns_.loads.begin(), columns_.loads.end(), i) != columns_.loads.end()) continue;
        if (std::find(columns_.results.begin(), columns_.results.end(), i) != columns_.results.end()) continue;
        if (IsLoadCaseName(columns_.names[i])) idColumns_.push_back(i);
    }
}

std::size_t CheckRecord::NozzleOf(const std::string& key) {
    const auto found = nozzleOfKey_.find(key);
    if (found != nozzleOfKey_.end()) return found->second;
    nozzles_.push_back({});
    nozzles_.back().key = key;
    nozzleOfKey_.emplace(key, nozzles_.size() - 1);
    return nozzles_.size() - 1;
}

void CheckRecord::AddBar(NozzleRecord& nozzle, const ReportRow& row) {
    if (!row.largest) return;
    if (idColumns_.empty() && nozzle.rows > kRowBarsPerNozzle) {
        // Too many rows for a bar each: one bar, the nozzle's largest ratio.
        const ReportRow& governing = *nozzle.governing;
        nozzle.bars = {{"all rows", *governing.largest, governing.largestQuantity, governing.line}};
        nozzle.barOfLabel.clear();
        return;
    }
    std::string label;
    for (const std::string& id : row.ids) label += (label.empty() ? "" : " / ") + id;
    if (idColumns_.empty()) label = LineText(columns_.placeKind, row.line);
    const auto [found, added] = nozzle.barOfLabel.emplace(label, nozzle.bars.size());
    if (added) {
        nozzle.bars.push_back({label, *row.largest, row.largestQuantity, row.line});
    } else if (RatioRanksAbove(*row.largest, nozzle.bars[found->second].ratio)) {
        nozzle.bars[found->second] = {label, *row.largest, row.largestQuantity, row.line};
    }
}

void CheckRecord::Row(const ConvertedRow& converted) {
    ReportRow row;
    row.line = converted.record.line;
    std::string key;
    if (columns_.key && *columns_.key < converted.record.fields.size()) {
        key = std::string(TextOf(converted.record.fields[*columns_.key]));
    }
    for (const std::size_t column : idColumns_) {
        row.ids.emplace_back(column < converted.record.fields.size() ? TextOf(converted.record.fields[column])
                                                                     : std::string_view());
    }
    row.angle = converted.angle;
    row.angleSource = converted.angleSource;
    row.global = converted.global;
    row.local = converted.local;
    if (converted.limits != nullptr) row.limits = *converted.limits;
    if (converted.check != nullptr) row.check = *converted.check;
    FindLargest(row);
    row.nozzle = NozzleOf(key);

    ++rowCount_;
    ++angleSources_[static_cast<std::size_t>(row.angleSource)];
    NozzleRecord& nozzle = nozzles_[row.nozzle];
    ++nozzle.rows;
    if (row.check) {
        checked_ = true;
        for (std::size_t k = 0; k < kQuantityCount; ++k) limited_[k] = limited_[k] || row.check->ratios[k];
        switch (row.check->status) {
        case RowStatus::kOk:
            ++ok_;
            ++nozzle.ok;
            break;
        case RowStatus::kExceeds:
            ++exceeding_;
            ++nozzle.exceeding;
            break;
        case RowStatus::kNoLimits:
            ++withoutLimits_;
            ++nozzle.withoutLimits;
            break;
        }
    }
    if (Governs(row, nozzle.governing)) {
        const bool overall = !governingNozzle_ || Governs(row, nozzles_[*governingNozzle_].governing);
        nozzle.governing = row;
        if (overall) governingNozzle_ = row.nozzle;
    }
    AddBar(nozzle, row);
    const bool exceeds = row.check && row.check->status == RowStatus::kExceeds;
    if (whole_ || exceeds) rows_.push_back(std::move(row));
    if (whole_ && rowCount_ > kFullTableRows) DropRowsWithoutExcess();
}

void CheckRecord::DropRowsWithoutExcess() {
    whole_ = false;
    rows_.erase(
        std::remove_if(rows_.begin(), rows_.end(),
                       [](const ReportRow& row) { return !(row.check && row.check->status == RowStatus::kExceeds); }),
        rows_.end());
}
