// Which column of a header holds the angle, and which columns look like an
// angle but must not be read as one.
//
// The angle column is "Angle", or the name given with --angle-column, with
// no unit or a unit of degrees ("Angle (deg.)", "ANGLE [DEGREES]", "Angle
// [°]"). Without --angle-column, a column that looks like an angle but is
// not that one ("Angle_2") is refused rather than passed through: rows
// would silently take another angle than the engineer meant. With it, the
// engineer has chosen, and the other columns pass through. A column with
// the angle's name in another unit ("Angle (rad)") is refused either way.
#pragma once

#include <string>
#include <string_view>

#include "table/data_error.h"

// The angle column's name when --angle-column gives none.
inline constexpr std::string_view kDefaultAngleName = "Angle";

// The name of the angle column: `given` (--angle-column), or the default.
inline std::string_view AngleColumnName(std::string_view given) { return given.empty() ? kDefaultAngleName : given; }

// Whether the UTF-8 `unit` says degrees, as engineers write them, any
// case: none, "deg", "deg.", "degree", "degrees", the degree sign and the
// masculine ordinal that keyboards give for it.
bool IsDegreeUnit(std::string_view unit);

enum class AngleColumnMatch {
    kAngle,    // the angle column
    kOther,    // a column of another kind
    kRefused,  // looks like an angle, cannot be read as the angle; see the reason
};

// AngleNumberText of a cell that does not end in a digit.
std::string_view AngleNumberTextWithUnit(std::string_view cell, std::string& scratch);

// The number of an angle cell written with a degree spelling of the
// header's ("30\xC2\xB0", "30 deg", "-12,5 degrees"), or `cell` itself; its
// digits as written, for the table's number rule to read. Uses `scratch`
// for a cell in Windows-1252. Every degree spelling ends in a letter, a
// full stop or a sign, so a cell that ends in a digit, as nearly every one
// does, is its own number, and the row loop looks no further.
inline std::string_view AngleNumberText(std::string_view cell, std::string& scratch) {
    if (!cell.empty() && cell.back() >= '0' && cell.back() <= '9') return cell;
    return AngleNumberTextWithUnit(cell, scratch);
}

// What is wrong with the angle `degrees` read from `text`, as the end of a
// message that names where it stands ("--angle: ", "column Angle: "), or
// empty for an angle that IsPlausibleAngle (core/angle_bound.h) takes:
// `"1e400" is not a finite number`, or `"1e17" is beyond 100000 degrees
// either way...` with what to do. Every place that reads an angle asks it.
std::string AngleProblem(double degrees, std::string_view text);

// Matches the header field `header` (read as column_name.h reads names)
// against the angle column named `angleName` ("Angle" when empty). For
// kRefused, `reason` says what to do.
AngleColumnMatch MatchAngleColumn(std::string_view header, std::string_view angleName, DataProblem& reason);
