// What a table file is, by its first bytes, whatever its name: a zip
// package (a workbook, or another zip), an OLE compound file (an old .xls,
// or a password-protected .xlsx, which Office wraps in one), or text.
#pragma once

#include <cstdio>
#include <string_view>

enum class TableKind { kText, kZip, kCompoundFile };

// What a file that starts with the bytes `first` is; text for fewer bytes
// than a kind's mark.
TableKind KindOfStart(std::string_view first);

// Reads the first bytes of `stream` and seeks back to its start; text for
// a stream that cannot seek (a pipe), which is read as text.
TableKind SniffTable(std::FILE* stream);
