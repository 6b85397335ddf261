// parvolent-cli.exe as Explorer starts it: with the tables dropped on it,
// or with nothing (a double-click). Windows only; elsewhere a file named
// without --csv keeps its hint to use --csv.
//
// A drop converts each load table into NAME-local.csv beside it (with the
// table's own extension, encoding and delimiter, a workbook's result as
// delimited text; NAME-local (2).csv and so on when that name is taken: a
// drop never replaces a file). Two kinds of table serve the others instead
// of being converted, as --angles and --allowables do with their first
// column as the key: an angles table, whose columns are a key and an angle
// and nothing else, and an allowables table, whose name holds "allowable"
// or "limit" (its columns alone could be loads; loads/allowables_name.h). A
// workbook is a load table, read from the sheet of loads that --csv finds;
// one whose sheets hold loads and, by a sheet's name, allowables is both
// at once, that sheet its allowables. A load table without angles asks for its angle on the
// console. A summary says what came of each table; when the program has
// its console to itself (console_owner.h), it then waits for Enter, so
// that the window stays until the summary is read. Started with nothing,
// it shows a short guide and waits the same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs the program as Explorer started it, when `arguments` (UTF-8, the
// program name first) say so: each names an existing file or folder and
// none is an option, or there are none and the program has its console to
// itself. Returns the exit status then: the largest of the tables'
// statuses (converter_error.h). Returns none for a command line of the
// usual forms.
std::optional<int> RunFromExplorer(const std::vector<std::string>& arguments);
