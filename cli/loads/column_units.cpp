#include "loads/column_units.h"

#include <optional>

#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/windows1252_text.h"

namespace {

UnitKind KindOfComponent(std::size_t c) { return c < 3 ? UnitKind::kForce : UnitKind::kMoment; }

// `value` with no trailing zero in its significand, so that equal values
// have equal fields.
ExactDecimal Normalised(ExactDecimal value) {
    while (value.significand != 0 && value.significand % 10 == 0) {
        value.significand /= 10;
        ++value.exponent;
    }
    return value;
}

}  // namespace

LoadUnits HeaderUnits(const Record& header, const TableColumns& columns) {
    LoadUnits units;
    std::string scratch;
    std::string decoded;
    for (std::size_t c = 0; c < units.size(); ++c) {
        const std::string_view name = TextAsUtf8(FieldText(header.fields[columns.components[c]], scratch), decoded);
        units[c] = std::string(SplitColumnName(name).unit);
    }
    return units;
}

LoadUnits UnitsRowUnits(const Record& unitsRow, const TableColumns& columns) {
    LoadUnits units;
    std::string scratch;
    std::string decoded;
    for (std::size_t c = 0; c < units.size(); ++c) {
        if (columns.components[c] >= unitsRow.fields.size()) continue;
        const std::string_view cell = TextAsUtf8(FieldText(unitsRow.fields[columns.components[c]], scratch), decoded);
        units[c] = std::string(TrimBlanks(cell));
    }
    return units;
}

void RequireKnownUnits(const RecordReader& reader, std::size_t line, const LoadUnits& units,
                       const std::array<std::string, 6>& loadNames) {
    for (std::size_t c = 0; c < units.size(); ++c) {
        const std::string& text = units[c];
        if (text.empty()) continue;
        const std::string column = "column " + loadNames[c] + ": ";
        const std::optional<Unit> unit = ParseUnit(text);
        if (!unit) {
            // "Fx (local)" names local loads, which --inverse reads by
            // their own names; read as a unit, they would be rotated again.
            const std::string hint = EqualIgnoringCase(text, "local")
                                         ? "; for local loads, name the columns LocalFx ... LocalMz and use --inverse"
                                         : "";
            reader.Fail(line, column + UnknownUnitMessage(text) + hint);
        }
        if (unit->kind != KindOfComponent(c)) {
            reader.Fail(line, column + OtherKindMessage(text, unit->kind, loadNames[c], KindOfComponent(c)));
        }
    }
}

void RequireUnitsAgree(const RecordReader& reader, std::size_t unitsRowLine, const LoadUnits& header,
                       const LoadUnits& unitsRow, const std::array<std::string, 6>& loadNames) {
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (header[c].empty() || unitsRow[c].empty() || IsSameUnit(header[c], unitsRow[c])) continue;
        reader.Fail(unitsRowLine, "column " + loadNames[c] + ": the header gives unit " + QuoteField(header[c]) +
                                      " and the units row " + QuoteField(unitsRow[c]) + "; give one unit");
    }
}

bool IsSameUnit(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const std::optional<Unit> first = ParseUnit(a);
    const std::optional<Unit> second = ParseUnit(b);
    if (!first || !second || first->kind != second->kind) return false;
    const ExactDecimal x = Normalised(first->value);
    const ExactDecimal y = Normalised(second->value);
    return x.significand == y.significand && x.exponent == y.exponent;
}

std::string UnknownUnitMessage(std::string_view unit) {
    return QuoteField(unit) + " is not a unit the converter knows; it knows " + KnownUnitsText();
}

std::string OtherKindMessage(std::string_view unit, UnitKind kind, std::string_view column, UnitKind columnKind) {
    return QuoteField(unit) + " is a unit of " + UnitKindName(kind) + ", and " + std::string(column) + " is a " +
           UnitKindName(columnKind);
}

void RequireOneUnitEach(const RecordReader& reader, std::size_t line, const LoadUnits& units,
                        const std::array<std::string, 6>& loadNames) {
    for (const std::size_t resultant : {kForceResultant, kMomentResultant}) {
        const std::size_t first = FirstComponentOf(resultant);
        std::size_t given = first;
        while (given < first + 3 && units[given].empty()) ++given;
        for (std::size_t c = given + 1; c < first + 3; ++c) {
            if (units[c].empty() || IsSameUnit(units[c], units[given])) continue;
            reader.Fail(line, "columns " + loadNames[given] + " and " + loadNames[c] + ": units " +
                                  QuoteField(units[given]) + " and " + QuoteField(units[c]) + " differ; give the " +
                                  (IsForce(resultant) ? "forces" : "moments") +
                                  " in one unit, or convert them with --units");
        }
    }
}
