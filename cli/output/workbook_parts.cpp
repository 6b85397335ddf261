#include "output/workbook_parts.h"

namespace {

constexpr std::string_view kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::string_view kContentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

std::string Text(std::string_view body) { return std::string(kXmlDeclaration) + std::string(body); }

std::string Override(std::string_view part, std::string_view type) {
    return "<Override PartName=\"/" + std::string(part) + "\" ContentType=\"" + std::string(kContentType) +
           std::string(type) + "\"/>";
}

std::string Relationship(std::string_view id, std::string_view type, std::string_view target) {
    return "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + std::string(kRelationshipType) + std::string(type) +
           "\" Target=\"" + std::string(target) + "\"/>";
}

// `part` relative to the folder of the workbook part.
std::string_view InWorkbookFolder(std::string_view part) {
    const std::string_view folder = kWorkbookPart.substr(0, kWorkbookPart.rfind('/') + 1);
    return part.substr(folder.size());
}

}  // namespace

std::string ContentTypesText() {
    return Text(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
        Override(kWorkbookPart, "sheet.main+xml") + Override(kSheetPart, "worksheet+xml") +
        Override(kStylesPart, "styles+xml") + "</Types>");
}

std::string PackageRelationshipsText() {
    return Text("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                Relationship("rId1", "officeDocument", kWorkbookPart) + "</Relationships>");
}

std::string WorkbookText() {
    return Text("<workbook xmlns=\"" + std::string(kSpreadsheetNamespace) +
                "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                "<sheets><sheet name=\"" +
                std::string(kSheetName) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
}

std::string WorkbookRelationshipsText() {
    return Text("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                Relationship("rId1", "worksheet", InWorkbookFolder(kSheetPart)) +
                Relationship("rId2", "styles", InWorkbookFolder(kStylesPart)) + "</Relationships>");
}
