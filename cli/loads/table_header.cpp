#include "loads/table_header.h"

#include "loads/angle_column.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_message.h"

namespace {

using ComponentColumnNames = std::array<std::string, LoadSet::size()>;

// The component names with `prefix` before each: LocalFx ... LocalMz.
ComponentColumnNames PrefixedNames(const char* prefix) {
    ComponentColumnNames names;
    for (std::size_t k = 0; k < names.size(); ++k) names[k] = prefix + std::string(kLoadComponentNames[k]);
    return names;
}

const ComponentColumnNames& PlainNames() {
    static const ComponentColumnNames names = PrefixedNames("");
    return names;
}

const ComponentColumnNames& LocalNames() {
    static const ComponentColumnNames names = PrefixedNames("Local");
    return names;
}

// The names that the inverse writes, apart from the plain names it may find
// among the other columns.
const ComponentColumnNames& RestoredGlobalNames() {
    static const ComponentColumnNames names = PrefixedNames("Global");
    return names;
}

// The unit suffix that a resultant of the three components takes: theirs
// when all three have the same unit, none otherwise.
std::string CommonSuffix(const std::array<ColumnName, 6>& components, std::size_t first) {
    const ColumnName& a = components[first];
    for (std::size_t k = first + 1; k < first + 3; ++k) {
        if (components[k].unit != a.unit) return {};
    }
    return std::string(a.suffix);
}

}  // namespace

bool TableColumns::AppendsOnly() const {
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        if (results[i]) return false;
    }
    return true;
}

std::array<std::string, 6> LoadColumnNames(const ConversionSettings& options) {
    const ComponentColumnNames& defaults =
        options.direction == RotationDirection::kGlobalToLocal ? PlainNames() : LocalNames();
    std::array<std::string, 6> names;
    for (std::size_t k = 0; k < names.size(); ++k) {
        names[k] = options.columnNames[k].empty() ? defaults[k] : options.columnNames[k];
    }
    return names;
}

bool HoldsLoadColumns(const std::vector<std::string>& fields, const std::array<std::string, 6>& names) {
    for (const std::string& name : names) {
        bool found = false;
        for (const std::string& field : fields) found = found || IsColumnNamed(field, name);
        if (!found) return false;
    }
    return true;
}

TableLayout LoadTableLayout(const ConversionSettings& options) {
    TableLayout layout;
    layout.delimiter = options.delimiter;
    layout.isHeader = [names = LoadColumnNames(options)](const std::vector<std::string>& fields) {
        return HoldsLoadColumns(fields, names);
    };
    return layout;
}

namespace {

// The field index of each load column `found` in the header on `line`.
// Fails naming every load column missing, `names` in order, and the
// header's columns `texts`.
std::array<std::size_t, 6> RequireLoadColumns(const RecordReader& reader, std::size_t line,
                                              const std::array<std::optional<std::size_t>, 6>& found,
                                              const std::array<std::string, 6>& names,
                                              const std::vector<std::string>& texts) {
    std::array<std::size_t, 6> components{};
    std::string missing;
    int missingCount = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (found[k].has_value()) {
            components[k] = *found[k];
            continue;
        }
        missing += (missingCount++ == 0 ? "" : ", ") + names[k];
    }
    if (missingCount != 0) {
        reader.Fail(line,
                    (missingCount == 1 ? "missing column " : "missing columns ") + missing + "; " + ColumnList(texts));
    }
    return components;
}

}  // namespace

TableColumns FindColumns(const RecordReader& reader, const Record& header, const ConversionSettings& options,
                         std::string_view keyName, std::string_view keyTable) {
    const std::array<std::string, 6> names = LoadColumnNames(options);
    const ComponentColumnNames& resultNames =
        options.direction == RotationDirection::kGlobalToLocal ? LocalNames() : RestoredGlobalNames();
    std::array<std::optional<std::size_t>, 6> found;
    std::array<ColumnName, 6> loadNames;
    std::vector<std::string> texts;
    TableColumns columns;
    columns.width = header.fields.size();
    columns.resultCount = options.resultants ? kQuantityCount : 6;

    // Step 1: each field against the names read and written.
    std::string scratch;
    for (std::size_t index = 0; index < header.fields.size(); ++index) {
        texts.emplace_back(FieldText(header.fields[index], scratch));
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::string& text = texts[index];
        std::optional<std::size_t>* slot = nullptr;
        std::string name;
        for (std::size_t k = 0; k < names.size() && slot == nullptr; ++k) {
            if (IsColumnNamed(text, names[k])) {
                slot = &found[k];
                name = names[k];
                loadNames[k] = SplitColumnName(text);
            }
        }
        // F and M are found without --resultants too: written anew, never
        // left from an earlier run beside new results.
        for (std::size_t i = 0; i < kQuantityCount && slot == nullptr; ++i) {
            const std::string& resultName = i < LoadSet::size() ? resultNames[i] : std::string(kQuantityNames[i]);
            if (IsColumnNamed(text, resultName)) {
                slot = &columns.results[i];
                name = resultName;
            }
        }
        if (slot == nullptr && !keyName.empty() && IsColumnNamed(text, keyName)) {
            slot = &columns.key;
            name = std::string(keyName);
        }
        if (slot == nullptr) {
            std::string reason;
            switch (MatchAngleColumn(text, options.angleColumn, reason)) {
            case AngleColumnMatch::kAngle:
                slot = &columns.angle;
                name = std::string(TrimBlanks(AngleColumnName(options.angleColumn)));
                break;
            case AngleColumnMatch::kRefused:
                reader.Fail(header.line, reason);
            case AngleColumnMatch::kOther:
                break;
            }
        }
        if (slot == nullptr) continue;
        // A second column of the same name would leave the reader to guess
        // which one the engineer meant.
        if (slot->has_value()) reader.Fail(header.line, "column " + name + " appears twice");
        *slot = index;
    }

    // Step 2: every component present, all missing ones named at once.
    columns.components = RequireLoadColumns(reader, header.line, found, names, texts);
    if (!keyName.empty() && !columns.key) {
        reader.Fail(header.line, "missing column " + std::string(keyName) + ", the key of " + std::string(keyTable) +
                                     "; " + ColumnList(texts));
    }

    // Step 3: the names of the results, with their sources' units.
    for (std::size_t k = 0; k < 6; ++k) columns.resultNames[k] = resultNames[k] + std::string(loadNames[k].suffix);
    for (const std::size_t k : {kForceResultant, kMomentResultant}) {
        columns.resultNames[k] = kQuantityNames[k] + CommonSuffix(loadNames, FirstComponentOf(k));
    }
    return columns;
}
