// Which names name an allowables table: a name that holds the word
// "allowable", "allowables", "limit" or "limits", any case. A dropped
// file is told an allowables table by its name, and a workbook's sheet by
// its own, since the columns of allowables could be those of loads.
#pragma once

#include <string_view>

// Whether `name` holds one of the words as a word: a run of letters (bytes
// outside ASCII count as letters, so that a word in another language is
// not cut), which also ends where an upper-case letter follows a
// lower-case one ("PumpLimits"). So "Pump limits.csv",
// "nozzle_allowables.csv" and "PumpLimits.csv" name allowables, and
// "tab-delimited loads.csv" does not.
bool NamesAllowables(std::string_view name);
