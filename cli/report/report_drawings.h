// The two drawings of the check report, inline SVG without script: the
// axes seen from above, and the chart of each nozzle's ratios.
#pragma once

#include <string>

#include "report/check_record.h"

// The global and local axes for a local +X at A from global +X,
// counterclockwise seen from above.
void AppendAxesDrawing(std::string& out);

// The most bars the chart draws.
constexpr std::size_t kChartBars = 120;

// For each nozzle, a horizontal bar of the largest ratio of each load case
// (ChartBar), against a line at 1.00; bars that exceed are hatched and red.
// With more than kChartBars bars, one bar for each nozzle; with more
// nozzles than that, those of the largest ratios. Appends the caption's
// note of what was left out, if anything, to `note`.
void AppendChart(std::string& out, const CheckRecord& record, std::string& note);
