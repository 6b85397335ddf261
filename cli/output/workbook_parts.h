// The parts of a new workbook of one sheet other than the sheet: the least
// package that spreadsheet programs open. Their names,
// content types and relationships are Office Open XML's (ECMA-376).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kSpreadsheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
constexpr std::string_view kSheetPart = "xl/worksheets/sheet1.xml";
constexpr std::string_view kStylesPart = "xl/styles.xml";
constexpr std::string_view kPackageRelationshipsPart = "_rels/.rels";
constexpr std::string_view kWorkbookRelationshipsPart = "xl/_rels/workbook.xml.rels";

// Custom number formats take the ids from this one on; those below are
// the spreadsheet programs' own.
constexpr std::size_t kFirstCustomFormat = 164;

// The sheet's name in the new workbook: the table it holds is the loads'.
constexpr std::string_view kSheetName = "Loads";

// The texts of the parts that never change.
std::string ContentTypesText();
std::string PackageRelationshipsText();
std::string WorkbookText();
std::string WorkbookRelationshipsText();

// The styles part of a new workbook: the default cell format 0, then one
// cell format for each number format of `codes`.
std::string NewStylesPart(const std::vector<std::string>& codes);

// A cell format of the number format `id` and defaults else, its element
// named with `prefix` ("x:" or empty).
std::string NumberFormatXf(std::size_t id, std::string_view prefix);
