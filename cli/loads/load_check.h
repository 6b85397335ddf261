// The check of one row's local loads against its nozzle's allowables, and
// the summary of a whole table's check.
//
// A row's ratios and verdicts are those of the exact rotation of its loads
// (exact_verdict.h), not of the rounded local loads that the table shows,
// so that a load at its limit is OK at every quarter turn whatever the
// other load of its pair; a ratio is above 1 exactly where its load
// exceeds. The row EXCEEDS when any ratio exceeds, is OK when it has
// ratios and none exceeds, and has NO LIMITS when it has none: its key has
// no allowables (with --allow-missing) or every limit of its key is empty.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "loads/allowables.h"
#include "loads/loads_settings.h"
#include "table/data_error.h"

enum class RowStatus { kOk, kExceeds, kNoLimits };

struct RowCheck {
    std::array<std::optional<double>, kQuantityCount> ratios;  // empty where no limit
    RowStatus status = RowStatus::kNoLimits;
};

// The name of the status column, and its text for `status`.
constexpr const char* kStatusColumnName = "Status";
const char* StatusText(RowStatus status);

// Checks the row whose global loads `loads` (unit-converted) turn by
// `angleDegrees` (finite) into the local loads `shown`, as the table shows
// them, against `limits` (null: the key has no allowables); without an
// angle `loads` are local loads, checked as they are, and `shown` is them.
// A limit of a component whose loads are not finite gets the ratio of its
// shown value (infinity or not a number), and exceeds.
RowCheck CheckRow(const LoadSet& loads, std::optional<double> angleDegrees, const LoadSet& shown, const Limits* limits);

// Whether `ratio` ranks above `largest` as the summary's largest ratio: a
// ratio that is not a number ranks above every other, as it exceeds and
// the summary should point at it.
bool RatioRanksAbove(double ratio, double largest);

// Counts the rows of a table's check and remembers its largest ratio.
class CheckSummary {
public:
    // `kind`: how the load table names its lines, as the text names the
    // largest ratio's.
    explicit CheckSummary(PlaceKind kind) : kind_(kind) {}

    void Add(const RowCheck& row, std::size_t line, std::string_view key);

    bool AnyExceeding() const { return exceeding_ != 0; }
    // Whether any row was added, with limits or without.
    bool AnyRow() const { return checked_ != 0 || withoutLimits_ != 0; }

    // One line without the program name or line end, e.g. `3 rows checked,
    // 1 exceeding; largest ratio 1.08 (RatioMy) on line 4, key "20"` (`on
    // row 4` for a sheet), the
    // ratio with as many decimals as it takes to differ from 1 when it is
    // above 1 (FormatRatioApartFromOne); the
    // rows without limits are counted after the exceeding ones when there
    // are any. The notes of AddNote end it.
    std::string Text() const;

    // Ends the text with `note` ("allowables converted from lbf to N"),
    // after those added before, unless it is empty.
    void AddNote(std::string note) {
        if (!note.empty()) notes_.push_back(std::move(note));
    }

private:
    PlaceKind kind_;
    std::size_t checked_ = 0;
    std::size_t exceeding_ = 0;
    std::size_t withoutLimits_ = 0;
    std::optional<double> largest_;
    std::size_t largestComponent_ = 0;
    std::size_t largestLine_ = 0;
    std::string largestKey_;
    std::vector<std::string> notes_;
};

// The name of the ratio column of limit k: RatioFx ... RatioMz, RatioF, RatioM.
std::string RatioColumnName(std::size_t k);
