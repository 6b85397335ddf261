/*
 * Converts one set of six loads given as options and writes the result as "label = value" lines.
 * The loads are first scaled to the output units, then rotated, and the optional resultants are
 * taken from the rotated values.
 */
#include "single_set.h"

#include "load_rotation.h"
#include "resultant.h"
#include "units.h"
#include "value_text.h"

namespace {

void AppendLine(OutputBuffer& out, const char* label, double value, DigitStyle digits) {
    out.Append(label);
    out.Append(" = ");
    // The number is formatted straight into the buffer: Room secures space for the longest text,
    // and Advance then counts the bytes written.
    out.Advance(WriteValueText(value, digits, out.Room(kValueTextCapacity)));
    out.Append('\n');
}

// The six loads typed, converted from --from into --units, each by one
// multiplication with the factor rounded once.
LoadSet LoadsInUnits(const ConverterOptions& options) {
    LoadSet loads = options.components;
    // Scaling needs both unit sets; with either absent the numbers pass through unchanged.
    if (!options.units || !options.fromUnits) return loads;
    // The results are dereferenced unchecked, so the unit names must already be known to parse.
    const double forceFactor = ConversionFactor(*ParseUnit(options.fromUnits->force), *ParseUnit(options.units->force));
    const double momentFactor =
        ConversionFactor(*ParseUnit(options.fromUnits->moment), *ParseUnit(options.units->moment));
    // Indices 0 to 2 are forces, 3 to 5 moments. A force factor of 0.001 turns 1500 into 1.5.
    for (std::size_t k = 0; k < loads.size(); ++k) loads[k] *= k < 3 ? forceFactor : momentFactor;
    return loads;
}

}  // namespace

void ConvertSingleSet(const ConverterOptions& options, OutputBuffer& out) {
    const LoadSet result = RotateLoads(LoadsInUnits(options), options.angle.value_or(0.0), options.direction);
    for (std::size_t k = 0; k < result.size(); ++k) AppendLine(out, kLoadComponentNames[k], result[k], options.digits);
    if (options.resultants) {
        AppendLine(out, "F", Resultant(result[0], result[1], result[2]), options.digits);
        AppendLine(out, "M", Resultant(result[3], result[4], result[5]), options.digits);
    }
}
