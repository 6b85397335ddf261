/*
 * Splits header text into name and unit without copying: the results are views into the caller's
 * text, which must outlive them. IsColumn compares the name part alone, IsPlainColumn the whole
 * trimmed text.
 */
#include "column_name.h"

#include "blank_text.h"

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

ColumnName SplitColumnName(std::string_view headerText) {
    const std::string_view trimmed = TrimBlanks(headerText);
    if (trimmed.empty()) return {trimmed, {}};
    const char close = trimmed.back();
    const char open = close == ')' ? '(' : close == ']' ? '[' : '\0';
    if (open == '\0') return {trimmed, {}};
    // The last opening mark counts, so "Mx (top) (kN)" keeps "Mx (top)" as its name.
    const std::size_t at = trimmed.rfind(open);
    if (at == std::string_view::npos || at == 0) return {trimmed, {}};
    const std::string_view name = TrimBlanks(trimmed.substr(0, at));
    if (name.empty()) return {trimmed, {}};
    // The 2 stands for both marks: "Fx (kN)" has 7 characters and at = 3, so 2 are taken from
    // index 4.
    return {name, TrimBlanks(trimmed.substr(at + 1, trimmed.size() - at - 2))};
}

bool IsColumn(std::string_view headerText, std::string_view name) {
    return EqualIgnoringAsciiCase(SplitColumnName(headerText).name, name);
}

bool IsPlainColumn(std::string_view headerText, std::string_view name) {
    return EqualIgnoringAsciiCase(TrimBlanks(headerText), name);
}
