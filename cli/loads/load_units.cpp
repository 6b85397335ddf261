#include "loads/load_units.h"

#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/windows1252_text.h"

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
        const std::string_view cell = TextAsUtf8(FieldText(unitsRow.fields[columns.components[c]], scratch), decoded);
        units[c] = std::string(TrimBlanks(cell));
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
                                  " in one unit, or convert them with --units");
        }
    }
}
