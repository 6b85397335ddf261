#include "table/table_kind.h"

TableKind KindOfStart(std::string_view first) {
    constexpr std::string_view kZip("PK\x03\x04", 4);
    constexpr std::string_view kEmptyZip("PK\x05\x06", 4);
    constexpr std::string_view kCompound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const auto startsWith = [first](std::string_view mark) { return first.substr(0, mark.size()) == mark; };
    if (startsWith(kZip) || startsWith(kEmptyZip)) return TableKind::kZip;
    if (startsWith(kCompound)) return TableKind::kCompoundFile;
    return TableKind::kText;
}

TableKind SniffTable(std::FILE* stream) {
    // A pipe cannot give its first bytes back: only text is read from one.
    if (std::fseek(stream, 0, SEEK_CUR) != 0) return TableKind::kText;
    char first[8] = {};
    const std::size_t got = std::fread(first, 1, sizeof first, stream);
    std::rewind(stream);
    return KindOfStart(std::string_view(first, got));
}
