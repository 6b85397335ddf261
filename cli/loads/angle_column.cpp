#include "loads/angle_column.h"

#include <cmath>
#include <string>

#include "angle_bound.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/windows1252_text.h"

namespace {

// The units that say degrees, as engineers write them, any case: none,
// "deg", "deg.", "degree", "degrees", the degree sign and the masculine
// ordinal that keyboards give for it.
bool IsDegrees(std::string_view unit) {
    for (const std::string_view degrees : {"", "deg", "deg.", "degree", "degrees", "\xC2\xB0", "\xC2\xBA"}) {
        if (EqualIgnoringCase(unit, degrees)) return true;
    }
    return false;
}

}  // namespace

std::string AngleProblem(double degrees, std::string_view text) {
    if (IsPlausibleAngle(degrees)) return {};
    const std::string quoted = QuoteField(TrimBlanks(text));
    if (!std::isfinite(degrees)) return quoted + " is not a finite number";
    return quoted + " is beyond " + std::to_string(static_cast<long>(kLargestAngleDegrees)) +
           " degrees either way, likely a load, a key or another unit taken for the angle; give the angle in degrees";
}

AngleColumnMatch MatchAngleColumn(std::string_view header, std::string_view angleName, std::string& reason) {
    std::string scratch;
    const std::string_view text = TextAsUtf8(header, scratch);
    const std::string_view name = AngleColumnName(angleName);
    const ColumnName column = SplitColumnName(text);
    if (IsColumnNamed(text, name)) {
        if (EqualIgnoringCase(TrimBlanks(text), name) || IsDegrees(column.unit)) return AngleColumnMatch::kAngle;
        reason = "column " + QuoteField(TrimBlanks(text)) + ": the angle must be in degrees";
        return AngleColumnMatch::kRefused;
    }
    // The angle column that --angle-column names is the one the engineer
    // chose: the others pass through, whatever they look like.
    if (angleName.empty() && StartsWithIgnoringCase(column.name, kDefaultAngleName)) {
        reason = "column " + QuoteField(TrimBlanks(text)) +
                 ": not read as the angle; name the angle column with --angle-column";
        return AngleColumnMatch::kRefused;
    }
    return AngleColumnMatch::kOther;
}
