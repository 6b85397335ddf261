// A column name as a header writes it: a name, and perhaps its unit in
// parentheses or brackets after it ("Fx (kN)", "MX[N.m]", " angle (deg) ").
//
// A name matches without regard to ASCII case and to blanks around it and
// around the unit; the unit is kept as written, since "mN" and "MN" differ.
#pragma once

#include <string_view>

struct ColumnName {
    std::string_view name;  // blanks around it removed
    std::string_view unit;  // blanks around it removed; empty when none
};

// Splits `headerText` (a field's text, quotes already removed) into name
// and unit. A text that does not end in ")" or "]" with its opening mark
// after a name is all name.
ColumnName SplitColumnName(std::string_view headerText);

// Whether `headerText` names the column `name`, with or without a unit.
bool IsColumn(std::string_view headerText, std::string_view name);

// Whether `headerText` is `name` exactly, up to ASCII case and blanks
// around it; for names that carry no unit, as a key column's.
bool IsPlainColumn(std::string_view headerText, std::string_view name);
