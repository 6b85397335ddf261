// The table form of the converter: every record of a table in, the same
// record with the six results (and the resultants, and the check against
// the allowables) appended out.
//
// The output keeps the input's layout: its delimiter, its line end (that of
// the header line, for every record), its byte-order mark if it had one.
// Each input record is copied byte for byte, quotes included, so that
// columns the converter does not read come out exactly as they went in.
#pragma once

#include "allowables.h"
#include "converter_options.h"
#include "load_check.h"
#include "output_buffer.h"
#include "record_reader.h"

// Converts the table that `reader` reads into `out`. Throws ConverterError
// (kData) for a table without a header, a missing column, no angle for a
// row, a record of another width than the header, or a field that is not a
// number, naming the file, line and column; the records before the bad one
// have been written to `out` by then.
//
// With `allowables`, each record is also checked against the allowables of
// its key: the ratio columns and Status follow the results, and the
// summary of the check is returned. Also fails then for a load table
// without the key column, units that differ from the allowables', a key
// without allowables (unless options.allowMissing) and a row whose angle
// differs from its key's.
CheckSummary ConvertTable(RecordReader& reader, const ConverterOptions& options, OutputBuffer& out,
                          const AllowablesTable* allowables = nullptr);
