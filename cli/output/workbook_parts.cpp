/*
 * Builds the XML text of the parts that make up a new workbook with one sheet, and the cell format
 * element that copied workbooks get as well. The parts must agree with each other: the content
 * types and relationships name the same parts through shared constants, and the workbook finds its
 * sheet by a relationship id. The functions keep no state and can be called in any order, but the
 * styles part needs the complete list of format codes.
 */
#include "output/workbook_parts.h"

#include "table/zip_format.h"

namespace {

constexpr std::string_view kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Of the parts but the workbook, whose type zip_format.h holds.
constexpr std::string_view kPartTypes = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

std::string Text(std::string_view body) { return std::string(kXmlDeclaration) + std::string(body); }

// `part` is a zip entry name without a leading slash; the slash is added because a PartName is
// absolute.
std::string Override(std::string_view part, std::string_view type) {
    return "<Override PartName=\"/" + std::string(part) + "\" ContentType=\"" + std::string(type) + "\"/>";
}

std::string Relationship(std::string_view id, std::string_view type, std::string_view target) {
    return "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + std::string(kRelationshipType) + std::string(type) +
           "\" Target=\"" + std::string(target) + "\"/>";
}

// `part` relative to the folder of the workbook part.
std::string_view InWorkbookFolder(std::string_view part) {
    // Only the folder's length is cut off, so `part` must lie in the workbook part's folder. With
    // a workbook part "xl/workbook.xml", "xl/styles.xml" would become "styles.xml"; without any
    // slash, rfind() gives npos, npos + 1 wraps to 0 and the whole name stays.
    const std::string_view folder = kWorkbookPart.substr(0, kWorkbookPart.rfind('/') + 1);
    return part.substr(folder.size());
}

}  // namespace

std::string ContentTypesText() {
    return Text(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
        Override(kWorkbookPart, kWorkbookContentType) +
        Override(kSheetPart, std::string(kPartTypes) + "worksheet+xml") +
        Override(kStylesPart, std::string(kPartTypes) + "styles+xml") + "</Types>");
}

std::string PackageRelationshipsText() {
    return Text("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                Relationship("rId1", "officeDocument", kWorkbookPart) + "</Relationships>");
}

// The sheet's r:id must equal the id that WorkbookRelationshipsText() gives the worksheet. The
// rId1 of the package relationships is a separate one, as ids count within their own relationships
// part.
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

std::string NewStylesPart(const std::vector<std::string>& codes) {
    std::string xml(kXmlDeclaration);
    xml += "<styleSheet xmlns=\"" + std::string(kSpreadsheetNamespace) + "\">";
    // The element is left out when there are no codes, since the schema wants at least one numFmt
    // in it. The elements of the style sheet also have a fixed order, with numFmts first.
    if (!codes.empty()) {
        xml += "<numFmts count=\"" + std::to_string(codes.size()) + "\">";
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // A code goes into the attribute as it is, so it must come already escaped for XML.
            xml +=
                "<numFmt numFmtId=\"" + std::to_string(kFirstCustomFormat + i) + "\" formatCode=\"" + codes[i] + "\"/>";
        }
        xml += "</numFmts>";
    }
    // The least that every spreadsheet program takes: one font, the two
    // fills it reserves, one border, one cell style.
    xml +=
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    // The extra one is the default format at index 0, so codes[i] is shown by cell format i + 1:
    // two codes give a count of 3 and indices 1 and 2. SheetWriter starts its CellFormats at 1 to
    // match.
    xml += "<cellXfs count=\"" + std::to_string(codes.size() + 1) + "\">";
    xml += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (std::size_t i = 0; i < codes.size(); ++i) xml += NumberFormatXf(kFirstCustomFormat + i, "");
    xml +=
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>";
    return xml;
}

// PlanStyles() compares existing cell formats with this exact text to find those it can use again.
// A change to an attribute, its order or the spacing would keep it from recognizing formats in
// workbooks written before.
std::string NumberFormatXf(std::size_t id, std::string_view prefix) {
    return "<" + std::string(prefix) + "xf numFmtId=\"" + std::to_string(id) +
           "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
}
