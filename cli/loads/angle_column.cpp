#include "loads/angle_column.h"

#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"

namespace {

bool IsDegrees(std::string_view unit) {
    for (const std::string_view degrees : {"", "deg", "degree", "degrees", "\xC2\xB0"}) {
        if (EqualIgnoringCase(unit, degrees)) return true;
    }
    return false;
}

}  // namespace

AngleColumnMatch MatchAngleColumn(std::string_view text, std::string_view angleName, std::string& reason) {
    const std::string_view name = AngleColumnName(angleName);
    const ColumnName column = SplitColumnName(text);
    const std::string quoted = "column " + QuoteField(TrimBlanks(text)) + ": ";
    if (IsColumnNamed(text, name)) {
        if (EqualIgnoringCase(TrimBlanks(text), name) || IsDegrees(column.unit)) return AngleColumnMatch::kAngle;
        reason = quoted + "the angle must be in degrees";
        return AngleColumnMatch::kRefused;
    }
    if (StartsWithIgnoringCase(column.name, kDefaultAngleName)) {
        reason = quoted + (angleName.empty() ? "not read as the angle; name the angle column with --angle-column"
                                             : "looks like an angle, but --angle-column names " + CutText(name) +
                                                   "; rename one of them");
        return AngleColumnMatch::kRefused;
    }
    return AngleColumnMatch::kOther;
}
