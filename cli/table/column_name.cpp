#include "table/column_name.h"

#include <string>

#include "table/blank_text.h"
#include "table/windows1252_text.h"
#include "unit_vocabulary.h"

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

namespace {

// `trimmed` as a name, a blank and a unit of force or moment without marks
// around it ("FX N", "Mx lb ft"): the first blank after which the rest
// spells a unit. Any other text after a blank ("Mz total", "Load case")
// stays part of the name.
ColumnName SplitAtBlank(std::string_view trimmed) {
    ColumnName column{trimmed, {}, {}};
    for (std::size_t at = trimmed.find_first_of(" \t"); at != std::string_view::npos;
         at = trimmed.find_first_of(" \t", at + 1)) {
        const std::string_view name = TrimBlanks(trimmed.substr(0, at));
        const std::string_view unit = TrimBlanks(trimmed.substr(at));
        if (name.empty() || unit.empty() || !ParseUnit(unit)) continue;
        return {name, unit, trimmed.substr(name.size())};
    }
    return column;
}

}  // namespace

ColumnName SplitColumnName(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    ColumnName column{trimmed, {}, {}};
    if (trimmed.empty()) return column;
    const char close = trimmed.back();
    if (close != ')' && close != ']') return SplitAtBlank(trimmed);
    const char open = close == ')' ? '(' : '[';
    // The last opening mark: "Force (X) (N)" is the name "Force (X)" in N.
    const std::size_t openAt = trimmed.rfind(open);
    if (openAt == std::string_view::npos) return column;
    const std::string_view name = TrimBlanks(trimmed.substr(0, openAt));
    if (name.empty()) return column;
    column.name = name;
    column.unit = TrimBlanks(trimmed.substr(openAt + 1, trimmed.size() - openAt - 2));
    column.suffix = trimmed.substr(name.size());
    return column;
}

bool IsColumnNamed(std::string_view text, std::string_view name) {
    std::string scratch;
    const std::string_view utf8 = TextAsUtf8(text, scratch);
    // A name that itself ends in parentheses ("Force (X)") matches whole.
    return EqualIgnoringCase(SplitColumnName(utf8).name, name) || EqualIgnoringCase(TrimBlanks(utf8), name);
}
