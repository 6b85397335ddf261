#include "table/table_source.h"

#include <utility>

void TableSource::Fail(TablePlace place, DataProblem problem) const {
    throw DataError(name_, place, std::move(problem), place_);
}

std::string_view QuotedFieldText(const Field& field, std::string& scratch) {
    const std::string_view inner = field.raw.substr(1, field.raw.size() - 2);
    if (inner.find('"') == std::string_view::npos) return inner;
    scratch.clear();
    for (std::size_t i = 0; i < inner.size(); ++i) {
        scratch.push_back(inner[i]);
        if (inner[i] == '"') ++i;  // the second quote of a pair
    }
    return scratch;
}
