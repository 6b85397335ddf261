// Column names in a table's header, as stress programs and spreadsheets
// write them: a name, optionally followed by its unit in parentheses or
// brackets ("FX (N)", "Fx [kN]", "MX(N.m)", "MZ [N·m]", "Angle [°]"), or
// after a blank when it is a unit of force or moment that
// core/unit_vocabulary.h spells ("FX N", "MX N.m", "Mz lb ft").
//
// A name matches without regard to ASCII case and to blanks around it; the
// unit is any text, carried over as written: this layer converts none. A
// header field that is not valid UTF-8 is matched as Windows-1252
// (windows1252_text.h); splitting needs no decoding, as the marks that
// split are ASCII in both.
#pragma once

#include <string_view>

struct ColumnName {
    std::string_view name;    // without blanks around it and without the unit
    std::string_view unit;    // the text inside the parentheses or brackets, without blanks around it
    std::string_view suffix;  // everything after the name as written, blanks included: " (N)", "[kN]"
};

// Splits the text of a header field (quotes already removed) into its name
// and unit. A text that does not end in a closed "(...)" or "[...]" after a
// non-empty name, nor in a blank and a unit of force or moment, has no
// unit.
ColumnName SplitColumnName(std::string_view text);

// Whether the header field `text` names the column `name` (case-blind,
// blanks around it ignored, any unit allowed; a name that ends in
// parentheses itself also matches whole). `name` is UTF-8.
bool IsColumnNamed(std::string_view text, std::string_view name);

// Whether `a` and `b` are the same text without regard to ASCII case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Whether `text` starts with `prefix` without regard to ASCII case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
