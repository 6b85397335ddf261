#include "table/table_kind.h"

#include <cstring>

TableKind SniffTable(std::FILE* stream) {
    // A pipe cannot give its first bytes back: only text is read from one.
    if (std::fseek(stream, 0, SEEK_CUR) != 0) return TableKind::kText;
    unsigned char first[8] = {};
    const std::size_t got = std::fread(first, 1, sizeof first, stream);
    std::rewind(stream);
    static const unsigned char kZip[4] = {'P', 'K', 3, 4};
    static const unsigned char kEmptyZip[4] = {'P', 'K', 5, 6};
    static const unsigned char kCompound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (got >= 4 && (std::memcmp(first, kZip, 4) == 0 || std::memcmp(first, kEmptyZip, 4) == 0)) return TableKind::kZip;
    if (got == 8 && std::memcmp(first, kCompound, 8) == 0) return TableKind::kCompoundFile;
    return TableKind::kText;
}
