#include "table/near_key.h"

#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/table_number.h"

std::optional<std::size_t> FindNearKey(const KeyIndex& keys, char keysMark, std::string_view key, char keyMark) {
    std::string scratch;
    const std::string_view wanted = TrimBlanks(key);
    const std::optional<double> wantedNumber = ReadTableNumber(wanted, keyMark, scratch);
    for (std::size_t number = 0; number < keys.size(); ++number) {
        const std::string_view text = keys.KeyText(number);
        if (EqualIgnoringCase(text, wanted)) return number;
        if (!wantedNumber) continue;
        const std::optional<double> value = ReadTableNumber(text, keysMark, scratch);
        if (value && *value == *wantedNumber) return number;
    }
    return std::nullopt;
}

std::string NearKeyNote(const KeyIndex& keys, std::string_view tableName, char keysMark, std::string_view key,
                        char keyMark) {
    const std::optional<std::size_t> near = FindNearKey(keys, keysMark, key, keyMark);
    if (!near) return {};
    return "; " + std::string(tableName) + " has " + QuoteField(keys.KeyText(*near)) + " on line " +
           std::to_string(keys.LineOf(*near)) + ": write the key alike in both tables";
}
