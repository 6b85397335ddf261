/*
 * Reads a table of permitted loads into a map from key to limits and angle, giving up at the first
 * bad header or cell. ReadAllowables passes the first record to ReadHeader, whose Layout of field
 * indexes then steers the reading of each later record through ReadCell. The limits keep the order
 * of LimitNames throughout, so index k means the same column in the names, the layout, the units
 * and a nozzle's limits. The code relies on reader.Fail not returning, as it uses the checked
 * value straight afterwards.
 */
#include "allowables.h"

#include <cmath>
#include <optional>

#include "blank_text.h"
#include "column_name.h"
#include "converter_error.h"
#include "strict_number.h"
#include "table_header.h"

namespace {

// Components fill indexes 0 to 5 and resultants 6 and 7, so kLimitCount must stay the sum of the
// two arrays' sizes.
std::array<const char*, kLimitCount> MakeLimitNames() {
    std::array<const char*, kLimitCount> names{};
    const std::array<const char*, 6>& components = InputColumnNames(RotationDirection::kGlobalToLocal);
    const std::array<const char*, 2>& resultants = ResultantColumnNames();
    for (std::size_t k = 0; k < components.size(); ++k) names[k] = components[k];
    for (std::size_t k = 0; k < resultants.size(); ++k) names[components.size() + k] = resultants[k];
    return names;
}

// What each field of the header holds.
struct Layout {
    std::size_t key = 0;
    std::optional<std::size_t> angle;
    std::array<std::optional<std::size_t>, kLimitCount> limits;
    std::size_t width = 0;
};

// Fills in the table's key name, units and flags and returns the layout. It takes two passes over
// the fields because the key column may stand anywhere and must be known before the other columns
// are judged, or it could be refused as unknown.
Layout ReadHeader(const RecordReader& reader, const Record& header, const std::string& keyName,
                  AllowablesTable& table) {
    Layout layout;
    layout.width = header.fields.size();
    const std::array<const char*, kLimitCount>& names = LimitNames();
    std::string scratch;

    // Step 1: the key column, by name or the first.
    std::optional<std::size_t> key;
    for (std::size_t index = 0; index < header.fields.size(); ++index) {
        const std::string_view text = FieldText(header.fields[index], scratch);
        // An empty keyName picks field 0. A given one must equal the whole trimmed header text,
        // and the loop runs on after a match to catch a second.
        if (keyName.empty() ? index == 0 : EqualIgnoringCase(TrimBlanks(text), keyName)) {
            if (key) reader.Fail(header.line, "key column " + keyName + " appears twice");
            key = index;
            table.keyName = std::string(TrimBlanks(text));
        }
    }
    if (!key) reader.Fail(header.line, "no key column " + keyName);
    layout.key = *key;

    // Step 2: every other column is the angle or a limit; a column the check
    // would not read could be a limit under a name it does not know.
    for (std::size_t index = 0; index < header.fields.size(); ++index) {
        if (index == layout.key) continue;
        const std::string_view text = FieldText(header.fields[index], scratch);
        std::optional<std::size_t>* slot = nullptr;
        const char* name = nullptr;
        for (std::size_t k = 0; k < names.size() && slot == nullptr; ++k) {
            if (IsColumnNamed(text, names[k])) {
                slot = &layout.limits[k];
                name = names[k];
            }
        }
        if (slot == nullptr && IsColumnNamed(text, AngleColumnName())) {
            slot = &layout.angle;
            name = AngleColumnName();
        }
        if (slot == nullptr) {
            reader.Fail(header.line, "column " + std::to_string(index + 1) + " \"" + std::string(text) +
                                         "\" is neither the key " + table.keyName +
                                         ", Angle nor a limit (Fx, Fy, Fz, Mx, My, Mz, F, M)");
        }
        if (slot->has_value()) reader.Fail(header.line, std::string("column ") + name + " appears twice");
        *slot = index;
    }

    // Step 3: which limits the table gives, and their units.
    for (std::size_t k = 0; k < kLimitCount; ++k) {
        if (!layout.limits[k]) continue;
        table.limited[k] = true;
        // The unit is a view into the header text, so it is copied before scratch is used again.
        table.units[k] = std::string(SplitColumnName(FieldText(header.fields[*layout.limits[k]], scratch)).unit);
    }
    table.hasAngle = layout.angle.has_value();
    return layout;
}

// The value of a limit or angle cell: nothing when blank.
std::optional<double> ReadCell(const RecordReader& reader, const Record& record, std::size_t index,
                               const char* column, bool isLimit, std::string& scratch) {
    const Field& field = record.fields[index];
    const std::string_view text = FieldText(field, scratch);
    // Comes before the number is read, so that a blank limit means no limit and not an error.
    if (IsBlankText(text)) return std::nullopt;
    const std::string quoted = std::string("column ") + column + ": \"" + std::string(text) + "\"";
    const std::size_t line = reader.LineOf(record, field);
    const std::optional<double> value = ReadStrictNumber(text);
    if (!value) reader.Fail(line, quoted + " is not a number");
    if (!std::isfinite(*value)) reader.Fail(line, quoted + " is not a finite number");
    // Refuses zero as well as negatives; an angle skips this test, so 0 or -30 passes.
    if (isLimit && !(*value > 0)) reader.Fail(line, quoted + " is not a positive number");
    return value;
}

}  // namespace

const std::array<const char*, kLimitCount>& LimitNames() {
    static const std::array<const char*, kLimitCount> names = MakeLimitNames();
    return names;
}

const NozzleAllowables* AllowablesTable::Find(std::string_view key) const {
    // Trimmed as in ReadAllowables, so that the look-up finds what was stored; letter case counts.
    const auto found = byKey.find(std::string(TrimBlanks(key)));
    return found == byKey.end() ? nullptr : &found->second;
}

AllowablesTable ReadAllowables(RecordReader& reader, const std::string& keyName) {
    AllowablesTable table;
    table.name = reader.name();

    Record record;
    if (!reader.Next(record)) throw ConverterError(ExitStatus::kData, reader.name() + ": no header line");
    table.headerLine = record.line;
    const Layout layout = ReadHeader(reader, record, keyName, table);

    // Keeps the line of each key's first row, which byKey doesn't hold, for the message about a
    // repeat.
    std::unordered_map<std::string, std::size_t> keyLines;
    std::string scratch;
    while (reader.Next(record)) {
        // Must precede the indexing below, as the layout's indexes are meant for records as wide
        // as the header.
        reader.RequireWidth(record, layout.width);
        const Field& keyField = record.fields[layout.key];
        const std::string key(TrimBlanks(FieldText(keyField, scratch)));
        const std::size_t keyLine = reader.LineOf(record, keyField);
        if (key.empty()) reader.Fail(keyLine, "column " + table.keyName + ": no key");
        const auto [first, added] = keyLines.emplace(key, keyLine);
        if (!added) {
            reader.Fail(keyLine, "column " + table.keyName + ": key \"" + key + "\" appears twice (first on line " +
                                     std::to_string(first->second) + ")");
        }

        NozzleAllowables nozzle;
        for (std::size_t k = 0; k < kLimitCount; ++k) {
            // A limit without a column stays empty, the same as a blank cell; table.limited tells
            // the two apart.
            if (layout.limits[k]) nozzle.limits[k] = ReadCell(reader, record, *layout.limits[k], LimitNames()[k], true, scratch);
        }
        if (layout.angle) nozzle.angle = ReadCell(reader, record, *layout.angle, AngleColumnName(), false, scratch);
        table.byKey.emplace(key, nozzle);
    }
    return table;
}
