// Every fixed text of the check report's page, in one place: headings,
// labels, sentences and the page's style. The page writer puts the
// table's own texts and the numbers between them, and names a row's line
// as the table does (LineText: "line 3", "row 3" in a sheet).
#pragma once

namespace report_text {

constexpr const char* kCheckTitle = "Nozzle load check";
constexpr const char* kConversionTitle = "Nozzle load conversion";

constexpr const char* kRunHeading = "The run";
constexpr const char* kDateLabel = "Date";
constexpr const char* kVersionLabel = "Program";
constexpr const char* kOptionsLabel = "Options as given";

constexpr const char* kInputsHeading = "Inputs";
constexpr const char* kInputRole = "Role";
constexpr const char* kInputName = "Table";
constexpr const char* kInputSize = "Size (bytes)";
constexpr const char* kInputSum = "SHA-256";
constexpr const char* kLoadTableRole = "load table";
constexpr const char* kAnglesRole = "angles";
constexpr const char* kAllowablesRole = "allowables";
constexpr const char* kNotRead = "standard input: not kept, so not summed";
constexpr const char* kReadOnce = "a pipe or device, read once: not kept, so not summed";
constexpr const char* kLoadUnitsLabel = "Units of the loads";
constexpr const char* kLoadUnitsAsNamed = "as the load columns name them: ";
constexpr const char* kLoadUnitsConverted = "converted by --units into ";
constexpr const char* kLimitUnitsLabel = "Units of the allowables";
constexpr const char* kLimitUnitsAsLoads = "as the table names them: ";
constexpr const char* kNoUnit = "none named, so taken in the loads' units";
constexpr const char* kAnglesLabel = "Angles";
constexpr const char* kAngleFromColumn = " from the column ";
constexpr const char* kAngleFromKey = " from the key's angle in ";
constexpr const char* kAngleFromOption = " from ";
constexpr const char* kAngleFallback = " from %s because the key angles have none for their key";
constexpr const char* kNumbersNote =
    "Numbers are written with a full stop as the decimal point, the local loads to the output's digits and the "
    "ratios to two decimals, as in the output table; the global loads, the angles and the limits are the values "
    "used, in the loads' units, to the fewest digits that read back exactly.";

// With --inverse the local loads are read and the global ones computed.
constexpr const char* kInverseNumbersNote =
    "Numbers are written with a full stop as the decimal point, the global loads to the output's digits and the "
    "ratios to two decimals, as in the output table; the local loads, the angles and the limits are the values "
    "used, in the loads' units, to the fewest digits that read back exactly.";

constexpr const char* kAxesHeading = "Axes and formulas";
constexpr const char* kAxesCaption =
    "Seen from above: global +Y points up, toward the reader. Local +X lies at the angle A from global +X, "
    "counterclockwise seen from above; local +Z is global +Y; local +Y completes a right-handed system.";
constexpr const char* kFormulas =
    "local Fx =  Fx cos A - Fz sin A        local Mx =  Mx cos A - Mz sin A\n"
    "local Fy = -Fx sin A - Fz cos A        local My = -Mx sin A - Mz cos A\n"
    "local Fz =  Fy                         local Mz =  My";
constexpr const char* kInverseFormulas =
    "global Fx =  local Fx cos A - local Fy sin A\n"
    "global Fz = -local Fx sin A - local Fy cos A\n"
    "global Fy =  local Fz\n"
    "global Mx =  local Mx cos A - local My sin A\n"
    "global Mz = -local Mx sin A - local My cos A\n"
    "global My =  local Mz";
constexpr const char* kInverseHowComputed =
    "The program computes them with the exact inverse of the matrix that the forward rotation applies in IEEE "
    "doubles, whose entries are the cosines of four shifted angles (A, 270 - A, A + 90, 180 - A). The check "
    "judges the local loads the table gives; a ratio is |local| / allowable.";
constexpr const char* kHowComputed =
    "The program shows them as computed in IEEE doubles, taking cos A, -sin A (twice) and -cos A as the cosines of "
    "four shifted angles (A, 270 - A, A + 90, 180 - A), so that none is exactly 0. The check judges the exact "
    "rotation: the angle reduced exactly in degrees, the other cosines and the products carried in pairs of "
    "doubles, so that a load exactly at its limit is OK at every angle; a ratio is |local| / allowable.";

constexpr const char* kVerdictHeading = "Verdict";
constexpr const char* kRowsLabel = "Rows";
constexpr const char* kOkLabel = "OK";
constexpr const char* kExceedsLabel = "EXCEEDS";
constexpr const char* kNoLimitsLabel = "NO LIMITS";
constexpr const char* kGoverningLabel = "Governing ratio";
constexpr const char* kNoRatio = "no row has a limit";
constexpr const char* kNozzleLabel = "Nozzle";
constexpr const char* kNoKey = "(all rows)";
constexpr const char* kComponentLabel = "Component";
constexpr const char* kLoadCaseLabel = "Load case";
constexpr const char* kRatioLabel = "Ratio";
constexpr const char* kStatusLabel = "Status";
constexpr const char* kAngleLabel = "Angle";
constexpr const char* kPerNozzleCaption = "The governing ratio of each nozzle";

constexpr const char* kChartHeading = "Utilisation by nozzle";
constexpr const char* kChartCaption =
    "The largest ratio of each load case (of each row where a nozzle has few and no load case column), against "
    "the line at 1.00. Bars beyond it are hatched as well as red, and their ratio is written in bold.";
constexpr const char* kChartCut =
    "The chart draws the nozzles of the largest ratios first, %s of %s; the table and "
    "the verdict hold them all.";
constexpr const char* kChartOneBar =
    "Each nozzle is drawn as one bar, its largest ratio: its load cases are too many "
    "to draw.";
constexpr const char* kChartBeyond = "beyond the scale";

constexpr const char* kTableHeading = "Rows";
constexpr const char* kWholeTable = "Every converted row, grouped by nozzle in the order of the table.";
constexpr const char* kPartTable =
    "Shown: the %s exceeding rows and the governing row of each nozzle, %s of the %s rows; the others are counted "
    "in the verdict above, and the output table holds every row.";
constexpr const char* kListedTable =
    "Shown in full: the governing row of each nozzle and the exceeding rows of the largest ratios, %s of the %s "
    "rows; the other %s exceeding rows are listed after the table with their largest ratio; the rest are counted in "
    "the verdict above, and the output table holds every row.";
constexpr const char* kListedHeading = "The other exceeding rows";
constexpr const char* kGlobalRow = "global";
constexpr const char* kLocalRow = "local";
constexpr const char* kLimitRow = "limit";
constexpr const char* kRatioRow = "ratio";
constexpr const char* kGroupRows = " rows";
constexpr const char* kGroupRow = " row";

// The page's style: A4 or Letter portrait, the table's header repeated on
// each page, no row split, the chart whole; marks that show in black and
// white as well as in colour. The chart is a drawing for each nozzle, each
// kept whole.
constexpr const char* kStyle =
    "@page{size:portrait;margin:12mm}"
    "html{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    "body{font:10pt/1.35 'DejaVu Sans',Arial,sans-serif;color:#000;background:#fff;max-width:186mm;"
    "margin:0 auto;padding:4mm 0}"
    "h1{font-size:16pt;margin:0 0 2mm}h2{font-size:12pt;margin:6mm 0 2mm;break-after:avoid}"
    "table{border-collapse:collapse}th,td{padding:0.4mm 1.2mm;text-align:left;vertical-align:top}"
    "table.facts th{font-weight:normal;color:#333;padding-right:4mm}"
    "table.list{width:100%}table.list th,table.list td{border-bottom:0.2mm solid #999}"
    "code,pre{font:8.5pt/1.3 'DejaVu Sans Mono',monospace}pre{font-size:7.5pt}"
    "pre{margin:2mm 0}td.sum{font:7pt 'DejaVu Sans Mono',monospace;word-break:break-all}"
    ".axes{display:flex;gap:6mm;align-items:center;break-inside:avoid}"
    ".axes svg{flex:none}.axes div{min-width:0}"
    ".chart svg{display:block;width:100%;height:auto;break-inside:avoid;page-break-inside:avoid}"
    "table.rows{width:100%;table-layout:fixed;font-size:7pt;line-height:1.2}"
    "table.rows thead{display:table-header-group}"
    "table.rows thead th{border-bottom:0.4mm solid #000;background:#eee}"
    "table.rows tbody{break-inside:avoid;page-break-inside:avoid}"
    "table.rows tbody tr:last-child>*{border-bottom:0.2mm solid #999}"
    "table.rows td,table.rows th{padding:0.2mm 0.8mm;white-space:nowrap}"
    "table.rows td.n{text-align:right}"
    "table.rows td.k{white-space:normal;overflow-wrap:anywhere}"
    "table.rows tbody.g th{font-size:8pt;padding-top:2mm;border-bottom:0.3mm solid #000;"
    "break-after:avoid;page-break-after:avoid}"
    "table.rows tbody.g{break-after:avoid;page-break-after:avoid}"
    "td.q{color:#555}"
    ".x{font-weight:bold;outline:0.4mm solid #b00000;outline-offset:-0.4mm;"
    "background:repeating-linear-gradient(45deg,#f7c8c8 0,#f7c8c8 1.2mm,#fff 1.2mm,#fff 2.2mm)}"
    ".note{font-size:8.5pt;color:#333}";

}  // namespace report_text
