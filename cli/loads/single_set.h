// The single-set form of the converter: six numbers from the command line,
// one line per result, as the dialog's result fields show them:
//
//     Fx = 1234.5
//     ...
//     Mz = -0.3
//
// followed by "F = ..." and "M = ..." with --resultants. With --units the
// loads typed are converted from --from first, so the lines hold the loads
// in --units.
#pragma once

#include "loads/loads_settings.h"
#include "output/output_buffer.h"

// Writes the results for `options.components` rotated by `*options.angle`.
void ConvertSingleSet(const LoadsSettings& options, OutputBuffer& out);
