/*
 * Tells a workbook's kind from the last five characters of a path, and renames a path to a given
 * kind. Letters are compared in ASCII alone, so the locale plays no part and the other bytes of a
 * UTF-8 path stay untouched.
 */
#include "output/workbook_name.h"

#include <utility>

namespace {

constexpr std::string_view kPlainExtension = ".xlsx";
constexpr std::string_view kMacroExtension = ".xlsm";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the path is lowered, so `extension` must be given in lower case.
bool EndsWithIgnoringCase(const std::string& path, std::string_view extension) {
    if (path.size() < extension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (AsciiLower(path[path.size() - extension.size() + i]) != extension[i]) return false;
    }
    return true;
}

}  // namespace

bool IsWorkbookOutputName(const std::string& path) {
    return EndsWithIgnoringCase(path, kPlainExtension) || EndsWithIgnoringCase(path, kMacroExtension);
}

bool NamesMacroWorkbook(const std::string& path) { return EndsWithIgnoringCase(path, kMacroExtension); }

std::string_view WorkbookExtension(bool holdsMacros) { return holdsMacros ? kMacroExtension : kPlainExtension; }

std::string WorkbookNameOfKind(const std::string& path, bool holdsMacros) {
    if (!IsWorkbookOutputName(path)) return path;
    const std::string_view extension = WorkbookExtension(holdsMacros);
    // The new extension's length cuts off the old one, which holds only while both extensions are
    // equally long.
    std::string renamed = path.substr(0, path.size() - extension.size());
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char given = path[path.size() - extension.size() + i];
        // Case is carried over position by position: "Out.XlSm" without macros becomes "Out.XlSx".
        const bool upper = given >= 'A' && given <= 'Z';
        renamed += upper ? static_cast<char>(extension[i] - 'a' + 'A') : extension[i];
    }
    return renamed;
}

// The base class is initialized first, so the message reads outputName before it is moved from.
WorkbookKindClash::WorkbookKindClash(std::string outputName, std::string sourceName, bool holdsMacros)
    : std::runtime_error(outputName + ": a workbook of the other kind"),
      outputName_(std::move(outputName)),
      sourceName_(std::move(sourceName)),
      holdsMacros_(holdsMacros) {}
