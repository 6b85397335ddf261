#include "loads/load_units.h"

#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"

LoadUnits HeaderUnits(const Record& header, const TableColumns& columns) {
    LoadUnits units;
    std::string scratch;
    for (std::size_t c = 0; c < units.size(); ++c) {
        units[c] = std::string(SplitColumnName(FieldText(header.fields[columns.components[c]], scratch)).unit);
    }
    return units;
}

LoadUnits UnitsRowUnits(const Record& unitsRow, const TableColumns& columns) {
    LoadUnits units;
    std::string scratch;
    for (std::size_t c = 0; c < units.size(); ++c) {
        units[c] = std::string(TrimBlanks(FieldText(unitsRow.fields[columns.components[c]], scratch)));
    }
    return units;
}

void RequireOneUnitEach(const RecordReader& reader, std::size_t line, const LoadUnits& units,
                        const std::array<std::string, 6>& loadNames) {
    for (const std::size_t resultant : {kForceResultant, kMomentResultant}) {
        const std::size_t first = FirstComponentOf(resultant);
        std::size_t given = first;
        while (given < first + 3 && units[given].empty()) ++given;
        for (std::size_t c = given + 1; c < first + 3; ++c) {
            if (units[c].empty() || units[c] == units[given]) continue;
            reader.Fail(line, "columns " + loadNames[given] + " and " + loadNames[c] + ": units " +
                                  QuoteField(units[given]) + " and " + QuoteField(units[c]) + " differ; give the " +
                                  (IsForce(resultant) ? "forces" : "moments") +
                                  " in one unit, no conversion is guessed");
        }
    }
}

void RequireSameUnits(const RecordReader& reader, const LoadUnits& units, std::optional<std::size_t> unitsRowLine,
                      const Allowables& allowables, const std::array<std::string, 6>& loadNames) {
    for (std::size_t k = 0; k < kQuantityCount; ++k) {
        if (!allowables.Limited(k) || allowables.Unit(k).empty()) continue;
        for (std::size_t c = FirstComponentOf(k); c < FirstComponentOf(k) + 3; ++c) {
            const std::string& unit = units[c];
            if (unit.empty() || unit == allowables.Unit(k)) continue;
            const std::string limit = std::string(kQuantityNames[k]) + " in " + QuoteField(allowables.Unit(k));
            const std::string load = loadNames[c] + " in " + QuoteField(unit);
            if (unitsRowLine) {
                reader.Fail(*unitsRowLine, "column " + load + ", but " + allowables.name() + " gives " + limit +
                                               "; convert one table, no conversion is guessed");
            }
            throw DataError(allowables.name(), allowables.headerLine(),
                            std::string("column ") + kQuantityNames[k] + ": unit " + QuoteField(allowables.Unit(k)) +
                                ", but " + reader.name() + " gives " + load +
                                "; convert one table, no conversion is guessed");
        }
    }
}
