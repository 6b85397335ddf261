// The program's options: what the command line asked for, checked and
// converted, the one input of both forms of the converter. The settings of
// the conversion itself are the loads layer's (loads/loads_settings.h);
// these add where the tables come from and where the result goes.
#pragma once

#include <string>

#include "loads/loads_settings.h"

struct ConverterOptions : LoadsSettings {
    // The table to convert, "-" for standard input; empty for the single-set
    // form, which takes `components` instead.
    std::string tablePath;
    // --sheet, --angles-sheet, --allowables-sheet: the sheet of each
    // table's workbook, by name or number; empty: looked for.
    std::string sheet;
    std::string anglesSheet;
    std::string allowablesSheet;

    // Where the result goes; empty or "-" for standard output.
    std::string outputPath;

    // --angles: a table of the angle of each key.
    std::string anglesPath;
    // --allowables: the allowable loads of each key; empty for none.
    std::string allowablesPath;
    // --report: the HTML page of the conversion and its check; empty for
    // none.
    std::string reportPath;
    // --quiet drops the summary of the check.
    bool quiet = false;

    bool IsTable() const { return !tablePath.empty(); }
};
