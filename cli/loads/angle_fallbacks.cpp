#include "loads/angle_fallbacks.h"

#include <algorithm>

#include "number_text.h"
#include "table/blank_text.h"
#include "table/field_quote.h"

void AngleFallbacks::Add(std::string_view key) {
    ++rows_;
    const std::string_view trimmed = TrimBlanks(key);
    if (std::find(keys_.begin(), keys_.end(), trimmed) != keys_.end()) return;
    // Only whether there are more keys is kept, so that a table of a
    // million rows without angles holds three keys, not a million.
    if (keys_.size() < kKeysNamed) {
        keys_.emplace_back(trimmed);
    } else {
        moreKeys_ = true;
    }
}

std::string AngleFallbacks::Text(double angle, const std::string& tableName) const {
    std::string text = std::to_string(rows_) + (rows_ == 1 ? " row took" : " rows took") + " --angle " +
                       FormatNumberText(angle) + (keys_.size() == 1 ? "; key " : "; keys ");
    for (std::size_t i = 0; i < keys_.size(); ++i) text += (i == 0 ? "" : ", ") + QuoteField(keys_[i]);
    if (moreKeys_) text += ", ...";
    return text + (keys_.size() == 1 ? " is" : " are") + " not in " + tableName;
}
