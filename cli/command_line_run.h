// The conversion that a command line asks for: the single-set form, or a
// table with the tables that serve it (input_tables.h), into the output
// (output/output_target.h) and, with --report, the check report beside it.
#pragma once

#include <string>
#include <vector>

#include "converter_options.h"
#include "loads/table_conversion.h"

// Converts as `options` say; returns what the run tells at its end.
// `arguments` are the command line's, the program name first, for the
// report. Throws ConverterError for every failure; where the output is
// written straight, the message then says that part of it may have been
// written.
TableReport RunCommandLine(const ConverterOptions& options, const std::vector<std::string>& arguments);
