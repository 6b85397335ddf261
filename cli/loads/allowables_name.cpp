#include "loads/allowables_name.h"

#include "table/column_name.h"

namespace {

constexpr std::string_view kAllowablesWords[] = {"allowable", "allowables", "limit", "limits"};

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}
bool IsLowerCase(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperCase(char c) { return c >= 'A' && c <= 'Z'; }

bool HoldsWord(std::string_view name, std::string_view word) {
    const auto startsWord = [name](std::size_t i) {
        return IsLetter(name[i]) &&
               (i == 0 || !IsLetter(name[i - 1]) || (IsLowerCase(name[i - 1]) && IsUpperCase(name[i])));
    };
    for (std::size_t begin = 0; begin < name.size(); ++begin) {
        if (!startsWord(begin)) continue;
        std::size_t end = begin + 1;
        while (end < name.size() && IsLetter(name[end]) && !startsWord(end)) ++end;
        if (EqualIgnoringCase(name.substr(begin, end - begin), word)) return true;
    }
    return false;
}

}  // namespace

bool NamesAllowables(std::string_view name) {
    for (const std::string_view word : kAllowablesWords) {
        if (HoldsWord(name, word)) return true;
    }
    return false;
}
