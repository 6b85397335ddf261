// The check report: one self-contained HTML page of a table's conversion
// and, with allowables, of its check, to print and file. In order: the
// title, the run and the options; the inputs with their sizes and sums,
// their units and where the angles came from; the axes and the formulas;
// the verdict (the counts and the governing ratio overall and by nozzle);
// the chart of each nozzle's ratios; the rows grouped by nozzle.
//
// The page loads nothing and runs nothing: its Content-Security-Policy
// allows only its own style, every text from a table is escaped, and it
// reads as text as well. Its bytes depend only on the run and the record.
#pragma once

#include <string>

#include "report/check_record.h"
#include "report/report_run.h"

std::string ReportPage(const ReportRun& run, const CheckRecord& record);
