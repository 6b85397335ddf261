#include "loads/load_check.h"

#include <cmath>

#include "exact_verdict.h"
#include "load_ratio.h"
#include "loads/angle_cache.h"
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

RowCheck CheckRow(const LoadSet& loads, std::optional<double> angleDegrees, const LoadSet& shown,
                  const Limits* limits) {
    RowCheck row;
    if (limits == nullptr) return row;
    // The nozzles' angles repeat, row after row or among the rows of the
    // others: the cosines depend on nothing but the angle. 8192 slots for
    // each thread (320 kB), as for the rotation matrices: more than twice
    // the 3,600 angles of a table written to one decimal within a turn.
    // Looked up only for a limit of a rotated component.
    thread_local AngleCache<DegreeCosines, CosinesOfDegrees, 13> cache;
    const DegreeCosines* cosines = nullptr;
    bool anyRatio = false, anyExceeding = false;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!(*limits)[k]) continue;
        const double allowable = *(*limits)[k];
        const std::size_t first = FirstComponentOf(k);
        Verdict verdict;
        if (k >= LoadSet::size()) {
            // A rotation keeps a resultant: the loads' own is the local one.
            verdict = ResultantVerdict(loads[first], loads[first + 1], loads[first + 2], allowable);
        } else if (!(angleDegrees ? SourcesAreFinite(loads, k) : std::isfinite(loads[k]))) {
            verdict = {LoadRatio(shown[k], allowable), true};
        } else if (angleDegrees) {
            if (cosines == nullptr) cosines = &cache.For(*angleDegrees);
            verdict = ComponentVerdict(loads, *cosines, k, allowable);
        } else {
            verdict = ValueVerdict(loads[k], allowable);
        }
        row.ratios[k] = verdict.ratio;
        anyRatio = true;
        anyExceeding = anyExceeding || verdict.exceeds;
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
        text += "; largest ratio " + FormatRatioApartFromOne(*largest_) + " (" + RatioColumnName(largestComponent_) +
                ") on " + LineText(kind_, largestLine_) + ", key " + QuoteField(largestKey_);
    }
    for (const std::string& note : notes_) text += "; " + note;
    return text;
}
