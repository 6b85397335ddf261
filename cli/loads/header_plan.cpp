#include "loads/header_plan.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "loads/angle_column.h"
#include "loads/load_check.h"
#include "loads/load_hint.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_message.h"
#include "table/field_quote.h"
#include "table/utf8_text.h"
#include "table/windows1252_text.h"

namespace {

// Refuses a load table that holds a column named as the check's. With
// `checking`, the output of an earlier check would carry two sets of
// ratios, and a column of the engineer's own would stand beside one of the
// same name; without, an earlier check's ratios and status would stay
// beside loads rotated anew.
void RequireNoCheckColumns(const TableSource& reader, const Record& header, bool checking) {
    std::string scratch;
    for (const Field& field : header.fields) {
        const std::string_view text = FieldText(field, scratch);
        bool isCheckColumn = IsColumnNamed(text, kStatusColumnName);
        for (std::size_t k = 0; k < kQuantityCount && !isCheckColumn; ++k)
            isCheckColumn = IsColumnNamed(text, RatioColumnName(k));
        if (!isCheckColumn) continue;
        const std::string column = "column " + std::string(TrimBlanks(text));
        if (checking) {
            reader.Fail({header.line, ColumnOf(header, field)},
                        column + ": the check writes a column of this name; rename it, or check the " +
                            "table this one came from");
        }
        reader.Fail({header.line, ColumnOf(header, field)},
                    WithLoadHint(column + ": a column of the check would stay as it was beside loads rotated anew",
                                 LoadHint::kCheckAgain));
    }
}

// `name` as a header field of a table delimited by `delimiter` whose names
// are in `encoding`: quoted where it holds the delimiter, a quote or a line
// break, so that the next run finds it.
std::string AddedAngleName(std::string_view name, char delimiter, NameEncoding encoding) {
    const std::string text = InNameEncoding(name, encoding);
    if (text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

}  // namespace

// Step 1 of a conversion: reads the header into `header`, and finds the
// columns it names, checked against the options and the allowables.
HeaderPlan PlanHeader(TableSource& reader, const LoadsSettings& options, const AnglesByKey* anglesTable,
                      const Allowables* allowables, Record& header) {
    HeaderPlan plan;
    plan.delimiter = reader.delimiter();
    plan.decimalMark = reader.DecimalMark(options.decimalMark);
    plan.lineEnd = reader.usesCrLf() ? "\r\n" : "\n";
    if (!reader.Next(header)) reader.Fail(0, "no header " + std::string(LineWord(reader.placeKind())));
    plan.nameEncoding = NameEncodingOf(header.raw);
    plan.angles = KeyAnglesOf(anglesTable, allowables);
    const std::string keyName = !options.loadKeyName.empty() ? options.loadKeyName
                                : anglesTable != nullptr     ? anglesTable->keyName()
                                : allowables != nullptr      ? allowables->keyName()
                                                             : std::string();
    plan.names = LoadColumnNames(options);
    // --units: the results named in the units converted into.
    plan.columns = WithResultUnits(FindColumns(reader, header, options, keyName,
                                               anglesTable != nullptr ? "the angles table" : "the allowables table"),
                                   header, options, plan.nameEncoding);
    plan.headerUnits = ReadHeaderUnits(reader, header, plan.columns, plan.names);
    plan.headerLine = header.line;
    if (!options.units) RequireOneUnitEach(reader, header.line, plan.headerUnits, plan.names);
    RequireNoCheckColumns(reader, header, allowables != nullptr);
    RequireResultantsOfAnEarlierRun(reader, header, plan.columns);
    plan.units =
        UnitPlan(reader, {plan.headerUnits, header.line, std::nullopt, 0, true}, options, allowables, plan.names);
    if (!plan.columns.angle && !options.angle && plan.angles == nullptr) {
        reader.Fail(header.line, WithLoadHint("no " + CutText(AngleColumnName(options.angleColumn)) + " column",
                                              LoadHint::kNoAngleOption));
    }
    plan.angleName = AngleColumnName(options.angleColumn);
    if (!plan.columns.angle) plan.addedAngleName = AddedAngleName(plan.angleName, plan.delimiter, plan.nameEncoding);
    for (std::size_t k = 0; k < LoadSet::size(); ++k)
        plan.readColumns.push_back({plan.columns.components[k], plan.names[k]});
    if (plan.columns.angle) plan.readColumns.push_back({*plan.columns.angle, plan.angleName});
    if (plan.columns.key) plan.readColumns.push_back({*plan.columns.key, keyName});
    return plan;
}

// The header's columns as an observer is told them.
ConvertedColumns ObservedColumns(const HeaderPlan& plan, const Record& header, PlaceKind kind) {
    ConvertedColumns columns;
    columns.placeKind = kind;
    std::string scratch;
    for (const Field& field : header.fields) {
        const std::string_view text = TrimBlanks(FieldText(field, scratch));
        columns.names.emplace_back(plan.nameEncoding == NameEncoding::kWindows1252 ? DecodeWindows1252(text)
                                                                                   : std::string(text));
    }
    columns.loads = plan.columns.components;
    columns.angle = plan.columns.angle;
    columns.key = plan.columns.key;
    for (const std::optional<std::size_t>& result : plan.columns.results) {
        if (result) columns.results.push_back(*result);
    }
    for (std::size_t k = 0; k < LoadSet::size(); ++k) columns.resultNames[k] = plan.columns.resultNames[k];
    if (plan.angles != nullptr) columns.keyAnglesName = plan.angles->tableName();
    return columns;
}
