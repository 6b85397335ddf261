#include "loads/angle_fallbacks.h"

#include <algorithm>
#include <utility>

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

void AngleFallbacks::Describe(double angle, std::string tableName) {
    angle_ = angle;
    tableName_ = std::move(tableName);
}

std::string AngleFallbacks::Text(std::string_view angleName) const {
    std::string text = std::to_string(rows_) + (rows_ == 1 ? " row took " : " rows took ") + std::string(angleName) +
                       " " + FormatNumberText(angle_) + (keys_.size() == 1 ? "; key " : "; keys ");
    for (std::size_t i = 0; i < keys_.size(); ++i) text += (i == 0 ? "" : ", ") + QuoteField(keys_[i]);
    if (moreKeys_) text += ", ...";
    return text + (keys_.size() == 1 ? " is" : " are") + " not in " + tableName_;
}
