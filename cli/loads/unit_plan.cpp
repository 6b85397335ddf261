#include "loads/unit_plan.h"

#include <cmath>
#include <vector>

#include "precondition.h"
#include "table/column_name.h"
#include "table/data_error.h"
#include "table/field_quote.h"
#include "table/windows1252_text.h"
#include "units.h"

namespace {

// The kind of unit of quantity k (core/loads.h): a load column or a limit.
UnitKind KindOf(std::size_t k) { return IsForce(k) ? UnitKind::kForce : UnitKind::kMoment; }

// A unit as written, and the line of the load table that gives it.
struct WrittenUnit {
    std::string text;
    std::size_t line = 0;
};

// Reads units and fails as the table that wrote them: the load table
// through its reader, the allowables with their name and header line.
class UnitReader {
public:
    UnitReader(const RecordReader& reader, const Allowables* allowables) : reader_(reader), allowables_(allowables) {}

    [[noreturn]] void FailLoad(std::size_t line, const std::string& message) const { reader_.Fail(line, message); }
    [[noreturn]] void FailLimit(std::size_t k, const std::string& message) const {
        throw DataError(allowables_->name(), allowables_->headerLine(),
                        std::string("column ") + allowables_->ColumnName(k) + ": " + message);
    }

    // The unit `text` of `column`, which holds a `kind`; fails through
    // `fail` for a unit that is not known or is of the other kind.
    template <typename Fail>
    Unit Read(const std::string& text, std::string_view column, UnitKind kind, Fail&& fail) const {
        const std::optional<Unit> unit = ParseUnit(text);
        if (!unit) fail(UnknownUnitMessage(text));
        if (unit->kind != kind) fail(OtherKindMessage(text, unit->kind, column, kind));
        return *unit;
    }

private:
    const RecordReader& reader_;
    const Allowables* allowables_;
};

// The unit of load column c: in its name, else in the units row. Where
// both are given they are one unit (RequireUnitsAgree).
WrittenUnit LoadUnitOf(const LoadUnitSources& sources, std::size_t c) {
    const std::string& header = sources.header[c];
    if (!sources.unitsRow) return {header, sources.headerLine};
    const std::string& row = (*sources.unitsRow)[c];
    return header.empty() ? WrittenUnit{row, sources.unitsRowLine} : WrittenUnit{header, sources.headerLine};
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

UnitPlan::UnitPlan(const RecordReader& reader, const LoadUnitSources& sources, const ConversionSettings& options,
                   const Allowables* allowables, const std::array<std::string, 6>& loadNames) {
    const UnitReader units(reader, allowables);

    // Step 1: with --units, each load column from its own known unit.
    if (options.units) {
        const Unit force = *ParseUnit(options.units->force);
        const Unit moment = *ParseUnit(options.units->moment);
        for (std::size_t c = 0; c < loadNames.size(); ++c) {
            const WrittenUnit written = LoadUnitOf(sources, c);
            const auto fail = [&](const std::string& reason) {
                units.FailLoad(written.line, "column " + loadNames[c] + ": " + reason);
            };
            if (written.text.empty()) {
                if (sources.unitsRowMayFollow) continue;
                fail("no unit to convert from; write the loads' units in the header or in a units row");
            }
            const Unit from = units.Read(written.text, loadNames[c], KindOf(c), fail);
            loadFactors_[c] = ConversionFactor(from, IsForce(c) ? force : moment);
        }
        convertsLoads_ = true;
    }
    if (allowables == nullptr) return;
    allowablesName_ = allowables->name();
    for (std::size_t k = 0; k < kQuantityCount; ++k) limitNames_[k] = allowables->ColumnName(k);

    // Step 2: each limit with a unit against the loads' unit of its kind.
    std::vector<std::string> from, into;
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!allowables->Limited(k)) continue;
        const std::string& limitUnit = allowables->Unit(k);
        const UnitKind kind = KindOf(k);
        const auto failLimit = [&](const std::string& reason) { units.FailLimit(k, reason); };
        if (limitUnit.empty()) {
            if (!options.units) continue;
            failLimit("no unit, but --units converts the loads into " + QuoteField(ResultUnit(*options.units, k)) +
                      "; write the allowables' units in their header");
        }
        for (std::size_t c = FirstComponentOf(k); c < FirstComponentOf(k) + 3; ++c) {
            WrittenUnit load;
            if (options.units) {
                load = {ResultUnit(*options.units, c), sources.headerLine};
            } else {
                load = LoadUnitOf(sources, c);
            }
            const auto failLoad = [&](const std::string& reason) {
                units.FailLoad(load.line, "column " + loadNames[c] + ": " + reason);
            };
            if (load.text.empty()) {
                if (sources.unitsRowMayFollow) continue;
                failLoad("no unit, but " + allowables->name() + " gives " + allowables->ColumnName(k) + " in " +
                         QuoteField(limitUnit) + "; write the loads' units in the header or in a units row");
            }
            if (load.text == limitUnit) continue;
            const Unit limit = units.Read(limitUnit, allowables->ColumnName(k), kind, failLimit);
            const Unit into_ = units.Read(load.text, loadNames[c], kind, failLoad);
            // The columns of a kind are in one unit by now: one factor.
            limitFactors_[k] = ConversionFactor(limit, into_);
            limitUnits_[k] = limitUnit;
            loadUnits_[k] = load.text;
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

TableColumns WithResultUnits(TableColumns columns, const Record& header, const ConversionSettings& options,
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

const std::string& ResultUnit(const UnitPair& units, std::size_t i) { return IsForce(i) ? units.force : units.moment; }

std::string WrittenResultUnit(const UnitPair& units, std::size_t i, NameEncoding encoding) {
    const std::string& unit = ResultUnit(units, i);
    if (encoding == NameEncoding::kUtf8) return unit;
    // A known unit is ASCII and the middle dot (units.h), all of which
    // Windows-1252 writes: nothing is left to refuse.
    const std::optional<std::string> bytes = EncodeWindows1252(unit);
    PARVOLENT_EXPECTS(bytes.has_value());
    return bytes.value_or(unit);
}
