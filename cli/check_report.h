// The check report of a run (--report, and the drop mode's NAME-check.html):
// what the program tells the report layer of the run, and how the page is
// written. The page is recorded while the table converts
// (report/check_record.h) and written once the output is in place, so that
// each file has its own temporary file in turn.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "converter_options.h"
#include "loads/allowables.h"
#include "loads/table_conversion.h"
#include "report/check_record.h"
#include "report/report_run.h"

// Throws ConverterError: (kUsage) when --report names an input table or
// the output; (kCannotCreate) when no file can be created there, before
// anything is read.
void RefuseReportPlace(const ConverterOptions& options);

// The run as the page describes it: `arguments` as given, the tables of
// `options` as `names` calls them (the load table first, then the angles
// and the allowables where given), `angleWord` what a row that took
// --angle is said to have taken, before its value ("--angle"). Reads each
// table again for its sum.
ReportRun DescribeRun(const ConverterOptions& options, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& names, const std::string& angleWord, const TableReport& report,
                      const Allowables* allowables);

// Writes the page whole into `stream`, which messages call `name`; throws
// FileError (kReadWrite) when it cannot be written.
void WriteReportPage(std::FILE* stream, const std::string& name, const ReportRun& run, const CheckRecord& record);
