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
#include "input_tables.h"
#include "loads/table_conversion.h"
#include "report/check_record.h"
#include "report/report_run.h"

// Throws ConverterError: (kUsage) when --report names an input table or
// the output; (kCannotCreate) when no file can be created there, before
// anything is read.
void RefuseReportPlace(const ConverterOptions& options);

// The run as the page describes it: `arguments` as given, `tables` with
// the load table `loads` (InputTables::DescribeInputs, each read again for
// its sum), `angleWord` what a row that took --angle is said to have
// taken, before its value ("--angle").
ReportRun DescribeRun(const LoadsSettings& settings, const std::vector<std::string>& arguments,
                      const InputTables& tables, const InputTable& loads, const std::string& angleWord,
                      const TableReport& report);

// Writes the page whole into `stream`, which messages call `name`; throws
// FileError (kReadWrite) when it cannot be written.
void WriteReportPage(std::FILE* stream, const std::string& name, const ReportRun& run, const CheckRecord& record);
