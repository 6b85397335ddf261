#include "loads/column_units.h"

#include "loads/load_hint.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/windows1252_text.h"

namespace {

UnitKind KindOfComponent(std::size_t c) { return c < 3 ? UnitKind::kForce : UnitKind::kMoment; }

// The unit `text` of load column c, or none for an empty text; fails
// through `reader` at `line` as ReadHeaderUnits says.
std::optional<SpeltUnit> ReadColumnUnit(const TableSource& reader, TablePlace line, std::string_view text,
                                        std::size_t c, const std::array<std::string, 6>& loadNames) {
    if (text.empty()) return std::nullopt;
    const std::string column = "column " + loadNames[c] + ": ";
    return ReadUnitOfKind(
        text, KindOfComponent(c),
        [&] {
            // "Fx (local)" names local loads, which --inverse reads by
            // their own names; read as a unit, they would be rotated again.
            const std::string message = column + UnknownUnitMessage(text);
            if (EqualIgnoringCase(text, "local")) reader.Fail(line, WithLoadHint(message, LoadHint::kLocalLoadNames));
            reader.Fail(line, message);
        },
        [&](UnitKind kind) {
            reader.Fail(line, column + OtherKindMessage(text, kind, loadNames[c], KindOfComponent(c)));
        });
}

}  // namespace

LoadUnits ReadHeaderUnits(const TableSource& reader, const Record& header, const TableColumns& columns,
                          const std::array<std::string, 6>& loadNames) {
    LoadUnits units;
    std::string scratch;
    std::string decoded;
    for (std::size_t c = 0; c < units.size(); ++c) {
        const std::string_view name = TextAsUtf8(FieldText(header.fields[columns.components[c]], scratch), decoded);
        const TablePlace place{header.line, columns.components[c] + 1};
        units[c] = ReadColumnUnit(reader, place, SplitColumnName(name).unit, c, loadNames);
    }
    return units;
}

LoadUnits ReadUnitsRowUnits(const TableSource& reader, const Record& unitsRow, const TableColumns& columns,
                            const std::array<std::string, 6>& loadNames) {
    LoadUnits units;
    std::string scratch;
    std::string decoded;
    for (std::size_t c = 0; c < units.size(); ++c) {
        if (columns.components[c] >= unitsRow.fields.size()) continue;
        const std::string_view cell = TextAsUtf8(FieldText(unitsRow.fields[columns.components[c]], scratch), decoded);
        const TablePlace place{unitsRow.line, columns.components[c] + 1};
        units[c] = ReadColumnUnit(reader, place, TrimBlanks(cell), c, loadNames);
    }
    return units;
}

void RequireUnitsAgree(const TableSource& reader, const Record& unitsRow, const TableColumns& columns,
                       const LoadUnits& header, const LoadUnits& rowUnits,
                       const std::array<std::string, 6>& loadNames) {
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (!header[c] || !rowUnits[c] || IsSameUnit(header[c]->unit, rowUnits[c]->unit)) continue;
        reader.Fail({unitsRow.line, columns.components[c] + 1},
                    "column " + loadNames[c] + ": the header gives unit " + QuoteField(header[c]->text) +
                        " and the units row " + QuoteField(rowUnits[c]->text) + "; give one unit");
    }
}

bool IsSameUnit(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const std::optional<Unit> first = ParseUnit(a);
    const std::optional<Unit> second = ParseUnit(b);
    return first && second && IsSameUnit(*first, *second);
}

std::string UnknownUnitMessage(std::string_view unit) {
    return QuoteField(unit) + " is not a unit the converter knows; it knows " + KnownUnitsText();
}

std::string OtherKindMessage(std::string_view unit, UnitKind kind, std::string_view column, UnitKind columnKind) {
    return QuoteField(unit) + " is a unit of " + UnitKindName(kind) + ", and " + std::string(column) + " is a " +
           UnitKindName(columnKind);
}

void RequireOneUnitEach(const TableSource& reader, std::size_t line, const LoadUnits& units,
                        const std::array<std::string, 6>& loadNames) {
    for (const std::size_t resultant : {kForceResultant, kMomentResultant}) {
        const std::size_t first = FirstComponentOf(resultant);
        std::size_t given = first;
        while (given < first + 3 && !units[given]) ++given;
        for (std::size_t c = given + 1; c < first + 3; ++c) {
            if (!units[c] || IsSameUnit(units[c]->unit, units[given]->unit)) continue;
            reader.Fail(line, WithLoadHint("columns " + loadNames[given] + " and " + loadNames[c] + ": units " +
                                               QuoteField(units[given]->text) + " and " + QuoteField(units[c]->text) +
                                               " differ; give the " + (IsForce(resultant) ? "forces" : "moments") +
                                               " in one unit, or",
                                           LoadHint::kConvertUnits));
        }
    }
}
