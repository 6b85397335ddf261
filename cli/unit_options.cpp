#include "unit_options.h"

#include <string_view>

#include "converter_error.h"
#include "loads/column_units.h"
#include "loads/unit_plan.h"
#include "option_table.h"
#include "table/blank_text.h"
#include "table/field_quote.h"
#include "unit_vocabulary.h"

namespace {

// One unit of `kind` for `option`: the part of its value before or after
// the comma.
SpeltUnit ReadUnit(const char* option, std::string_view text, UnitKind kind) {
    const std::string_view trimmed = TrimBlanks(text);
    return ReadUnitOfKind(
        trimmed, kind, [&] { FailUsage(std::string(option) + ": " + UnknownUnitMessage(trimmed)); },
        [&](UnitKind other) {
            FailUsage(std::string(option) + ": " + QuoteField(trimmed) + " is a unit of " + UnitKindName(other) +
                      ", where the " + UnitKindName(kind) + " unit is asked");
        });
}

UnitPair ReadUnitPair(const char* option, const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
        FailUsage(std::string(option) + ": " + QuoteField(text) + " is not FORCE,MOMENT, such as kN,kN.m");
    }
    const std::string_view whole = text;
    return {ReadUnit(option, whole.substr(0, comma), UnitKind::kForce),
            ReadUnit(option, whole.substr(comma + 1), UnitKind::kMoment)};
}

}  // namespace

void ReadUnitOptions(const SplitCommandLine& split, ConverterOptions& options) {
    if (const auto text = ValueOf(split, Option::kUnits)) options.units = ReadUnitPair("--units", *text);
    if (const auto text = ValueOf(split, Option::kFrom)) options.fromUnits = ReadUnitPair("--from", *text);
    const bool table = IsGiven(split, Option::kCsv);
    if (options.fromUnits && table) {
        FailUsage("--from gives the units of six loads typed; a table gives its units in its header or a units row");
    }
    if (options.fromUnits && !options.units) FailUsage("--from goes with --units, which is not given");
    if (options.units && !options.fromUnits && !table) {
        FailUsage("--units with six loads needs --from FORCE,MOMENT, the units of the loads typed");
    }
}
