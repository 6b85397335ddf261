#include "loads/angle_column.h"

#include <cmath>
#include <string>

#include "angle_bound.h"
#include "loads/load_hint.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/windows1252_text.h"

namespace {

// The units that say degrees, as engineers write them, any case: none,
// "deg", "deg.", "degree", "degrees", the degree sign and the masculine
// ordinal that keyboards give for it.
constexpr std::string_view kDegreeSpellings[] = {"", "deg", "deg.", "degree", "degrees", "\xC2\xB0", "\xC2\xBA"};

}  // namespace

bool IsDegreeUnit(std::string_view unit) {
    for (const std::string_view degrees : kDegreeSpellings) {
        if (EqualIgnoringCase(unit, degrees)) return true;
    }
    return false;
}

std::string AngleProblem(double degrees, std::string_view text) {
    if (IsPlausibleAngle(degrees)) return {};
    const std::string quoted = QuoteField(TrimBlanks(text));
    if (!std::isfinite(degrees)) return quoted + " is not a finite number";
    return quoted + " is beyond " + std::to_string(static_cast<long>(kLargestAngleDegrees)) +
           " degrees either way, likely a load, a key or another unit taken for the angle; give the angle in degrees";
}

AngleColumnMatch MatchAngleColumn(std::string_view header, std::string_view angleName, DataProblem& reason) {
    std::string scratch;
    const std::string_view text = TextAsUtf8(header, scratch);
    const std::string_view name = AngleColumnName(angleName);
    const ColumnName column = SplitColumnName(text);
    if (IsColumnNamed(text, name)) {
        if (EqualIgnoringCase(TrimBlanks(text), name) || IsDegreeUnit(column.unit)) return AngleColumnMatch::kAngle;
        reason = "column " + QuoteField(TrimBlanks(text)) + ": the angle must be in degrees";
        return AngleColumnMatch::kRefused;
    }
    // The angle column that --angle-column names is the one the engineer
    // chose: the others pass through, whatever they look like.
    if (angleName.empty() && StartsWithIgnoringCase(column.name, kDefaultAngleName)) {
        reason =
            WithLoadHint("column " + QuoteField(TrimBlanks(text)) + ": not read as the angle", LoadHint::kAngleColumn);
        return AngleColumnMatch::kRefused;
    }
    return AngleColumnMatch::kOther;
}

std::string_view AngleNumberTextWithUnit(std::string_view cell, std::string& scratch) {
    const std::string_view text = TrimBlanks(TextAsUtf8(cell, scratch));
    for (const std::string_view degrees : kDegreeSpellings) {
        if (degrees.empty() || text.size() <= degrees.size()) continue;
        const std::string_view number = text.substr(0, text.size() - degrees.size());
        const char last = number.back();
        if (EqualIgnoringCase(text.substr(number.size()), degrees) &&
            (IsBlankText(number.substr(number.size() - 1)) || (last >= '0' && last <= '9'))) {
            return number;
        }
    }
    return cell;
}
