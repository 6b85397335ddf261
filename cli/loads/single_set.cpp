#include "loads/single_set.h"

#include "loads/load_conversion.h"
#include "loads/load_rotation.h"
#include "loads/output_value_text.h"

namespace {

void AppendLine(OutputBuffer& out, const char* label, double value, DigitStyle digits) {
    out.Append(label);
    out.Append(" = ");
    out.Advance(WriteValueText(value, digits, out.Room(kValueTextCapacity)));
    out.Append('\n');
}

// The six loads typed, converted from --from into --units.
LoadSet LoadsInUnits(const LoadsSettings& options) {
    LoadSet loads = options.components;
    if (options.units && options.fromUnits) LoadConversion(*options.fromUnits, *options.units).Apply(loads);
    return loads;
}

}  // namespace

void ConvertSingleSet(const LoadsSettings& options, OutputBuffer& out) {
    const LoadSet result = RotateLoads(LoadsInUnits(options), options.angle.value_or(0.0), options.direction);
    for (std::size_t k = 0; k < result.size(); ++k) AppendLine(out, kLoadComponentNames[k], result[k], options.digits);
    if (options.resultants) {
        for (const std::size_t k : {kForceResultant, kMomentResultant}) {
            AppendLine(out, kQuantityNames[k], QuantityOf(result, k), options.digits);
        }
    }
}
