#include "table_header.h"

#include <string>
#include <string_view>

#include "column_name.h"

namespace {

constexpr std::array<const char*, 6> kGlobalNames = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
constexpr std::array<const char*, 6> kLocalNames = {"LocalFx", "LocalFy", "LocalFz",
                                                    "LocalMx", "LocalMy", "LocalMz"};
constexpr std::array<const char*, 6> kRestoredGlobalNames = {"GlobalFx", "GlobalFy", "GlobalFz",
                                                             "GlobalMx", "GlobalMy", "GlobalMz"};
constexpr std::array<const char*, 2> kResultantNames = {"F", "M"};
constexpr const char* kAngleName = "Angle";

}  // namespace

const std::array<const char*, 6>& InputColumnNames(RotationDirection direction) {
    return direction == RotationDirection::kGlobalToLocal ? kGlobalNames : kLocalNames;
}

const std::array<const char*, 2>& ResultantColumnNames() { return kResultantNames; }

const char* AngleColumnName() { return kAngleName; }

const std::array<const char*, 6>& OutputColumnNames(RotationDirection direction) {
    return direction == RotationDirection::kGlobalToLocal ? kLocalNames : kRestoredGlobalNames;
}

TableColumns FindColumns(const RecordReader& reader, const Record& header, RotationDirection direction) {
    const std::array<const char*, 6>& names = InputColumnNames(direction);
    std::array<std::optional<std::size_t>, 6> found;
    TableColumns columns;
    columns.width = header.fields.size();

    // Step 1: each field against the names read.
    std::string scratch;
    for (std::size_t index = 0; index < header.fields.size(); ++index) {
        const std::string_view text = FieldText(header.fields[index], scratch);
        std::optional<std::size_t>* slot = nullptr;
        const char* name = nullptr;
        for (std::size_t k = 0; k < names.size() && slot == nullptr; ++k) {
            if (IsColumnNamed(text, names[k])) {
                slot = &found[k];
                name = names[k];
            }
        }
        if (slot == nullptr && IsColumnNamed(text, kAngleName)) {
            slot = &columns.angle;
            name = kAngleName;
        }
        if (slot == nullptr) continue;
        // A second column of the same name would leave the reader to guess
        // which one the engineer meant.
        if (slot->has_value()) reader.Fail(header.line, std::string("column ") + name + " appears twice");
        *slot = index;
    }

    // Step 2: every component present, all missing ones named at once.
    std::string missing;
    int missingCount = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (found[k].has_value()) {
            columns.components[k] = *found[k];
            columns.units[k] = std::string(SplitColumnName(FieldText(header.fields[*found[k]], scratch)).unit);
            continue;
        }
        missing += (missingCount++ == 0 ? "" : ", ") + std::string(names[k]);
    }
    if (missingCount != 0) reader.Fail(header.line, (missingCount == 1 ? "missing column " : "missing columns ") + missing);
    return columns;
}
