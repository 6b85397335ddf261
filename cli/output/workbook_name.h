// The names a workbook is written under, and which kind of workbook each
// names: .xlsx an ordinary workbook, .xlsm one that holds macros, in any
// case. A spreadsheet program opens a package only under the name of its
// kind, so a workbook whose content is of the other kind is refused.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// True when `path` names a workbook to write: it ends with .xlsx or .xlsm,
// in any case.
bool IsWorkbookOutputName(const std::string& path);

// True when `path` is a workbook name for one that holds macros (.xlsm).
bool NamesMacroWorkbook(const std::string& path);

// The extension of the workbook name of the kind: ".xlsm" for one that
// holds macros, ".xlsx" for one that holds none.
std::string_view WorkbookExtension(bool holdsMacros);

// The workbook name `path` renamed to the kind, its case kept:
// "OUT.XLSX" holding macros is "OUT.XLSM".
std::string WorkbookNameOfKind(const std::string& path, bool holdsMacros);

// A workbook to write under a name of the other kind, thrown before any
// of it is written. The program words it, as it names the option.
class WorkbookKindClash : public std::runtime_error {
public:
    // `sourceName` is the workbook copied, empty for a new workbook (which
    // holds no macros); `holdsMacros` whether the copied one does.
    WorkbookKindClash(std::string outputName, std::string sourceName, bool holdsMacros);

    const std::string& outputName() const { return outputName_; }
    const std::string& sourceName() const { return sourceName_; }
    bool holdsMacros() const { return holdsMacros_; }

private:
    std::string outputName_;
    std::string sourceName_;
    bool holdsMacros_;
};
