// The table form of the converter: every record of a table in, the same
// record with the six results (and the resultants, and the check against
// the allowables) out.
//
// The output keeps the input's layout: its delimiter, its line end (that of
// the header line, for every record), its byte-order mark and encoding.
// Each input record is copied byte for byte, quotes included, so that
// columns the converter does not read come out exactly as they went in; the
// results follow it, or take the place of result columns that the input
// already has, so that converting an output again gives the same bytes.
//
// Lines before the header (a title, notes) and records whose fields are all
// blank are passed through. A units row right after the header is passed
// through with the units of the loads under the results. What a record is,
// a load row, a units row or a note, is told by one rule (record_kind.h).
// A paged report's page breaks are passed through with the header and
// units row repeated as the first ones were written (page_breaks.h);
// ragged rows are taken where nothing read is missing or lost
// (row_width.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "loads/allowables.h"
#include "loads/angle_fallbacks.h"
#include "loads/angles_by_key.h"
#include "loads/conversion_observer.h"
#include "loads/load_check.h"
#include "loads/loads_settings.h"
#include "output/output_buffer.h"
#include "table/table_source.h"

// What a table's conversion tells at its end, on standard error.
struct TableReport {
    // The summary of the check; none without allowables.
    std::optional<CheckSummary> check;
    // The rows that took --angle because the angles have none for their key
    // (angle_fallbacks.h); none when no row did.
    std::optional<AngleFallbacks> angleFallbacks;
    // The columns of the --angles table that are not read (NotReadNote), or
    // an empty text; those of the allowables end the check's summary.
    std::string anglesNotRead;
    // The rows that got results: not the header, a units row or the blank
    // rows passed through.
    std::size_t convertedRows = 0;
    // How the limits were converted into the loads' units ("allowables
    // converted from lbf to N"), or an empty text.
    std::string limitsNote;
    // The units row's unit of each load column, Fx ... Mz, whose name gives
    // none, as UTF-8: the unit the page must name for it. Empty where the
    // name gives the unit, or without a units row.
    std::array<std::string, 6> unitsRowUnits;
    // The workbook's sheet the rows were read from, where the workbook
    // holds more than one (empty for delimited text), and the notes that
    // name the sheets of the run's tables, set by the program that opened
    // them.
    std::string sheet;
    std::vector<std::string> sheetNotes;
};

// Converts the table that `reader` reads into `out`; `anglesTable`, the
// --angles table when not null, gives the angle of each key, else the
// angle column of `allowables` when it has one. Throws DataError for a
// table without a header, a missing column, no angle for a row, a record of
// another width than the header that row_width.h does not take, a page
// break without the header repeated, a load row before the header or inside
// a page break, a field that is not a number, a load column's unit that is
// not known or not of its kind, units of the header and the units row that
// differ, an angle's unit in the units row that is not degrees, a units
// row after a repeated header other than the first page's, force or
// moment columns in different units without --units, units that --units
// cannot convert (unit_plan.h), or the check's columns without
// `allowables`, naming the file, line and column; DecimalMarkClash when the
// decimal mark is the delimiter. The records before the bad one have been
// written to `out` by then.
//
// With `allowables`, each row is also checked against the limits of its
// key (load_check.h): its ratio columns and Status follow the results, and
// the summary of the check is reported, with the limits converted into the
// loads' units where they differ (unit_plan.h). Also fails then for a load
// table without the key column or with a check's columns already, limits
// whose units cannot be converted into the loads', a key without allowables
// unless options.allowMissing, and a table without load rows.
//
// `observer`, when not null, is told the header's columns and each
// converted row (conversion_observer.h).
TableReport ConvertTable(TableSource& reader, const LoadsSettings& options, const AnglesByKey* anglesTable,
                         const Allowables* allowables, OutputBuffer& out, ConversionObserver* observer = nullptr);
