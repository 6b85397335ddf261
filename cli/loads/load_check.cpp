#include "loads/load_check.h"

#include <cmath>

#include "load_ratio.h"
#include "resultant.h"
#include "table/field_quote.h"

bool RatioRanksAbove(double ratio, double largest) {
    if (std::isnan(largest)) return false;
    return std::isnan(ratio) || ratio > largest;
}

const char* StatusText(RowStatus status) {
    switch (status) {
    case RowStatus::kOk:
        return "OK";
    case RowStatus::kExceeds:
        return "EXCEEDS";
    case RowStatus::kNoLimits:
        break;
    }
    return "NO LIMITS";
}

std::string RatioColumnName(std::size_t k) { return std::string("Ratio") + kQuantityNames[k]; }

RowCheck CheckRow(const LoadSet& local, const Limits* limits) {
    RowCheck row;
    if (limits == nullptr) return row;
    bool anyRatio = false, anyExceeding = false;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!(*limits)[k]) continue;
        const double allowable = *(*limits)[k];
        // A resultant's ratio comes from its components, so that neither
        // the resultant's rounding nor its overflow reaches the ratio.
        const std::size_t first = FirstComponentOf(k);
        const double ratio = k < LoadSet::size()
                                 ? LoadRatio(local[k], allowable)
                                 : ResultantRatio(local[first], local[first + 1], local[first + 2], allowable);
        row.ratios[k] = ratio;
        anyRatio = true;
        anyExceeding = anyExceeding || RatioExceeds(ratio);
    }
    row.status = !anyRatio ? RowStatus::kNoLimits : anyExceeding ? RowStatus::kExceeds : RowStatus::kOk;
    return row;
}

void CheckSummary::Add(const RowCheck& row, std::size_t line, std::string_view key) {
    if (row.status == RowStatus::kNoLimits) {
        ++withoutLimits_;
        return;
    }
    ++checked_;
    if (row.status == RowStatus::kExceeds) ++exceeding_;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!row.ratios[k] || (largest_ && !RatioRanksAbove(*row.ratios[k], *largest_))) continue;
        largest_ = row.ratios[k];
        largestComponent_ = k;
        largestLine_ = line;
        largestKey_ = std::string(key);
    }
}

std::string CheckSummary::Text() const {
    std::string text = std::to_string(checked_) + (checked_ == 1 ? " row" : " rows") + " checked, " +
                       std::to_string(exceeding_) + " exceeding";
    if (withoutLimits_ != 0) text += ", " + std::to_string(withoutLimits_) + " without limits";
    if (largest_) {
        text += "; largest ratio " + FormatRatio(*largest_) + " (" + RatioColumnName(largestComponent_) + ") on line " +
                std::to_string(largestLine_) + ", key " + QuoteField(largestKey_);
    }
    if (!conversionNote_.empty()) text += "; " + conversionNote_;
    return text;
}
