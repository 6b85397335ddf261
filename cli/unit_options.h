// The options that name units: --units FORCE,MOMENT, the units every load
// is converted into, and --from FORCE,MOMENT, the units of the six loads
// typed in the single-set form, which takes --units only with it. Each is
// read here into units (core/unit_vocabulary.h), which the conversion
// takes as they are.
#pragma once

#include "argument_split.h"
#include "converter_options.h"

// Reads --units and --from from `split` into `options`. Throws
// ConverterError (kUsage) for a value that is not two known units, a force
// unit and a moment unit, joined by a comma; for --from without --units or
// with --csv; and for --units with six loads but without --from.
void ReadUnitOptions(const SplitCommandLine& split, ConverterOptions& options);
