#include "output/sheet_writer.h"

#include <utility>

#include "output/workbook_parts.h"
#include "table/workbook_source.h"

SheetWriter::SheetWriter(ZipWriter& zip, std::string name) : zip_(zip), name_(std::move(name)) {
    zip_.Write(kXmlDeclaration);
    zip_.Write("<worksheet xmlns=\"" + std::string(kSpreadsheetNamespace) + "\"><sheetData>");
}

void SheetWriter::Row(const std::string* fields, std::size_t count, char decimalMark) {
    ++row_;
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) any = any || !fields[i].empty();
    if (!any) return;
    if (row_ > WorkbookSource::kMostRows) {
        RefuseForSheet(
            name_, "more than " + std::to_string(WorkbookSource::kMostRows) + " rows, more than a sheet holds", true);
    }
    if (count > WorkbookSource::kMostColumns) {
        RefuseForSheet(name_,
                       "row " + std::to_string(row_) + ": more than " + std::to_string(WorkbookSource::kMostColumns) +
                           " columns, more than a sheet holds",
                       false);
    }
    xml_.clear();
    xml_ += "<row r=\"" + std::to_string(row_) + "\">";
    for (std::size_t column = 0; column < count; ++column) {
        if (fields[column].empty()) continue;
        AppendCell(xml_, "", column + 1, row_, fields[column], decimalMark, formats_, name_, scratch_);
    }
    xml_ += "</row>";
    zip_.Write(xml_);
}

void SheetWriter::End() { zip_.Write("</sheetData></worksheet>"); }

std::string SheetWriter::StylesPart() const { return NewStylesPart(formats_.codes()); }
