#include "loads/unit_plan.h"

#include <cmath>
#include <utility>
#include <vector>

#include "loads/load_hint.h"
#include "precondition.h"
#include "table/column_name.h"
#include "table/data_error.h"
#include "table/field_quote.h"
#include "table/windows1252_text.h"
#include "unit_vocabulary.h"

namespace {

// The kind of unit of quantity k (core/loads.h): a load column or a limit.
UnitKind KindOf(std::size_t k) { return IsForce(k) ? UnitKind::kForce : UnitKind::kMoment; }

// The unit of a load column, or none, and the line of the load table that
// gives it.
struct LineUnit {
    const SpeltUnit* unit = nullptr;
    std::size_t line = 0;
};

// The unit of load column c: in its name, else in the units row. Where
// both are given they are one unit (RequireUnitsAgree).
LineUnit LoadUnitOf(const LoadUnitSources& sources, std::size_t c) {
    const std::optional<SpeltUnit>& header = sources.header[c];
    if (header || !sources.unitsRow) return {header ? &*header : nullptr, sources.headerLine};
    const std::optional<SpeltUnit>& row = (*sources.unitsRow)[c];
    return {row ? &*row : nullptr, sources.unitsRowLine};
}

// `texts` without repeats, in their first order, joined by ", ".
std::string DistinctList(const std::vector<std::string>& texts) {
    std::vector<std::string> seen;
    std::string list;
    for (const std::string& text : texts) {
        bool repeated = false;
        for (const std::string& other : seen) repeated = repeated || other == text;
        if (repeated) continue;
        list += (seen.empty() ? "" : ", ") + text;
        seen.push_back(text);
    }
    return list;
}

}  // namespace

UnitPlan::UnitPlan(const TableSource& reader, const LoadUnitSources& sources, const LoadsSettings& options,
                   const Allowables* allowables, const std::array<std::string, 6>& loadNames) {
    const auto failLoad = [&](std::size_t line, std::size_t c, const std::string& reason) {
        reader.Fail(line, "column " + loadNames[c] + ": " + reason);
    };

    // Step 1: with --units, each load column from its own unit.
    if (options.units) {
        LoadUnits from;
        for (std::size_t c = 0; c < loadNames.size(); ++c) {
            const LineUnit written = LoadUnitOf(sources, c);
            if (written.unit == nullptr) {
                if (sources.unitsRowMayFollow) continue;
                failLoad(written.line, c,
                         "no unit to convert from; write the loads' units in the header or in a units row");
            }
            from[c] = *written.unit;
        }
        loads_ = LoadConversion(from, *options.units);
    }
    if (allowables == nullptr) return;
    allowablesName_ = allowables->name();
    for (std::size_t k = 0; k < kQuantityCount; ++k) limitNames_[k] = allowables->ColumnName(k);

    // Step 2: each limit with a unit against the loads' unit of its kind.
    std::vector<std::string> from, into;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!allowables->Limited(k)) continue;
        const std::string& limitText = allowables->Unit(k);
        const UnitKind kind = KindOf(k);
        const auto failLimit = [&](DataProblem reason) {
            reason.message = std::string("column ") + allowables->ColumnName(k) + ": " + reason.message;
            throw DataError(allowables->name(), allowables->UnitPlace(k), std::move(reason), allowables->placeKind());
        };
        if (limitText.empty()) {
            if (!options.units) continue;
            failLimit(WithLoadHint("no unit,", LoadHint::kUnitsConvertLoads,
                                   " " + QuoteField(options.units->Of(k).text) +
                                       "; write the allowables' units in their header or in a units row"));
        }
        // Read at its first use, so that a load column without a unit is
        // refused before the limit's unit is.
        std::optional<SpeltUnit> limit;
        for (std::size_t c = FirstComponentOf(k); c < FirstComponentOf(k) + 3; ++c) {
            const LineUnit load =
                options.units ? LineUnit{&options.units->Of(c), sources.headerLine} : LoadUnitOf(sources, c);
            if (load.unit == nullptr) {
                if (sources.unitsRowMayFollow) continue;
                failLoad(load.line, c,
                         "no unit, but " + allowables->name() + " gives " + allowables->ColumnName(k) + " in " +
                             QuoteField(limitText) + "; write the loads' units in the header or in a units row");
            }
            if (load.unit->text == limitText) continue;
            if (!limit) {
                limit = ReadUnitOfKind(
                    limitText, kind, [&] { failLimit(UnknownUnitMessage(limitText)); },
                    [&](UnitKind other) {
                        failLimit(OtherKindMessage(limitText, other, allowables->ColumnName(k), kind));
                    });
            }
            // The columns of a kind are in one unit by now: one factor.
            limitFactors_[k] = ConversionFactor(limit->unit, load.unit->unit);
            limitUnits_[k] = limitText;
            loadUnits_[k] = load.unit->text;
        }
        if (limitFactors_[k] == 1.0) continue;
        convertsLimits_ = true;
        from.push_back(limitUnits_[k]);
        into.push_back(loadUnits_[k]);
    }
    if (convertsLimits_) limitsNote_ = "allowables converted from " + DistinctList(from) + " to " + DistinctList(into);
}

const Limits* UnitPlan::ConvertLimits(const Limits* limits, std::string_view key, Limits& converted) const {
    if (!convertsLimits_ || limits == nullptr) return limits;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        converted[k] = (*limits)[k];
        if (!converted[k] || limitFactors_[k] == 1.0) continue;
        *converted[k] *= limitFactors_[k];
        // A ratio needs a positive finite limit; the allowables' own check
        // saw the limit before it was converted.
        if (std::isfinite(*converted[k]) && *converted[k] > 0) continue;
        throw DataError(allowablesName_, 0,
                        "key " + QuoteField(key) + ", column " + limitNames_[k] + ": the limit in " +
                            QuoteField(limitUnits_[k]) + " is 0 or beyond the doubles in " + QuoteField(loadUnits_[k]));
    }
    return &converted;
}

TableColumns WithResultUnits(TableColumns columns, const Record& header, const LoadsSettings& options,
                             NameEncoding encoding) {
    if (!options.units) return columns;
    std::array<std::string, LoadSet::size()> suffixes;
    std::array<bool, LoadSet::size()> hasUnit{};
    std::string scratch;
    for (std::size_t c = 0; c < suffixes.size(); ++c) {
        const ColumnName source = SplitColumnName(FieldText(header.fields[columns.components[c]], scratch));
        hasUnit[c] = !source.unit.empty();
        if (!hasUnit[c]) continue;
        // The suffix as written, " [N]", with the unit converted into in
        // the place of the source's.
        const std::size_t unitAt = static_cast<std::size_t>(source.unit.data() - source.suffix.data());
        suffixes[c] = std::string(source.suffix.substr(0, unitAt)) + WrittenResultUnit(*options.units, c, encoding) +
                      std::string(source.suffix.substr(unitAt + source.unit.size()));
        std::string& name = columns.resultNames[c];
        name = name.substr(0, name.size() - source.suffix.size()) + suffixes[c];
    }
    for (const std::size_t k : {kForceResultant, kMomentResultant}) {
        const std::size_t first = FirstComponentOf(k);
        const bool all = hasUnit[first] && hasUnit[first + 1] && hasUnit[first + 2];
        columns.resultNames[k] = kQuantityNames[k] + (all ? suffixes[first] : std::string());
    }
    return columns;
}

std::string WrittenResultUnit(const UnitPair& units, std::size_t i, NameEncoding encoding) {
    const std::string& unit = units.Of(i).text;
    if (encoding == NameEncoding::kUtf8) return unit;
    // A known unit is ASCII and the middle dot (unit_vocabulary.h), all of
    // which Windows-1252 writes: nothing is left to refuse.
    const std::optional<std::string> bytes = EncodeWindows1252(unit);
    PARVOLENT_EXPECTS(bytes.has_value());
    return bytes.value_or(unit);
}
