#include "output/sheet_writer.h"

#include <optional>
#include <utility>

#include "output/number_cell.h"
#include "output/workbook_parts.h"
#include "system/file_error.h"
#include "table/cell_reference.h"
#include "table/windows1252_text.h"
#include "table/workbook_source.h"

namespace {

// Custom number formats take the ids from this one on; those below are
// the spreadsheet programs' own.
constexpr std::size_t kFirstCustomFormat = 164;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// UTF-16 code units of UTF-8 `text`: one per character, two for one past
// U+FFFF (a four-byte sequence).
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;
        if (byte >= 0xF0) ++units;
    }
    return units;
}

}  // namespace

SheetWriter::SheetWriter(ZipWriter& zip, std::string name) : zip_(zip), name_(std::move(name)) {
    zip_.Write(kXmlDeclaration);
    zip_.Write("<worksheet xmlns=\"" + std::string(kSpreadsheetNamespace) + "\"><sheetData>");
}

void SheetWriter::Refuse(const std::string& what, bool inParts) const {
    // The same name as CSV: NAME.xlsx -> NAME.csv.
    const std::string text = name_.substr(0, name_.size() - std::string_view(".xlsx").size()) + ".csv";
    throw FileError(FileFailure::kReadWrite, name_ + ": " + what + "; write the result as CSV (-o " + text + ")" +
                                                 (inParts ? ", or convert the table in parts" : ""));
}

std::size_t SheetWriter::StyleOf(const std::string& code) {
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        if (formats_[i] == code) return i + 1;
    }
    formats_.push_back(code);
    return formats_.size();
}

void SheetWriter::WriteText(std::string_view text) {
    // Step 1: what XML cannot carry. A control character other than a tab
    // or a line end takes the _xHHHH_ form that spreadsheets read back
    // into it, and so an underscore that would start that form is written
    // in it itself; a carriage return is a reference, which XML does not
    // fold into a line feed.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            xml_ += "&amp;";
            break;
        case '<':
            xml_ += "&lt;";
            break;
        case '>':
            xml_ += "&gt;";
            break;
        case '\r':
            xml_ += "&#13;";
            break;
        case '_':
            if (i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) && IsHex(text[i + 3]) &&
                IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_') {
                xml_ += "_x005F_";
            } else {
                xml_ += c;
            }
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                static constexpr char kHex[] = "0123456789ABCDEF";
                xml_ += "_x00";
                xml_ += kHex[(c >> 4) & 0xF];
                xml_ += kHex[c & 0xF];
                xml_ += '_';
            } else {
                xml_ += c;
            }
        }
    }
}

void SheetWriter::Row(const std::string* fields, std::size_t count, char decimalMark) {
    ++row_;
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) any = any || !fields[i].empty();
    if (!any) return;
    if (row_ > WorkbookSource::kMostRows) {
        Refuse("more than " + std::to_string(WorkbookSource::kMostRows) + " rows, more than a sheet holds", true);
    }
    if (count > WorkbookSource::kMostColumns) {
        Refuse("row " + std::to_string(row_) + ": more than " + std::to_string(WorkbookSource::kMostColumns) +
                   " columns, more than a sheet holds",
               false);
    }
    const std::string rowNumber = std::to_string(row_);
    xml_.clear();
    xml_ += "<row r=\"" + rowNumber + "\">";
    for (std::size_t column = 0; column < count; ++column) {
        const std::string& field = fields[column];
        if (field.empty()) continue;
        const std::string reference = ColumnLetters(column + 1) + rowNumber;
        if (const std::optional<NumberCell> number = NumberCellOf(field, decimalMark)) {
            xml_ += "<c r=\"" + reference + "\" s=\"" + std::to_string(StyleOf(number->format)) + "\"><v>" +
                    number->value + "</v></c>";
            continue;
        }
        // Step 2: the text in UTF-8, whole.
        const std::string_view text = TextAsUtf8(field, scratch_);
        if (Utf16Length(text) > kLongestText) {
            Refuse("cell " + reference + ": a text of more than " + std::to_string(kLongestText) +
                       " characters, more than a cell holds",
                   false);
        }
        xml_ += "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t";
        if (IsXmlSpace(text.front()) || IsXmlSpace(text.back())) xml_ += " xml:space=\"preserve\"";
        xml_ += '>';
        WriteText(text);
        xml_ += "</t></is></c>";
    }
    xml_ += "</row>";
    zip_.Write(xml_);
}

void SheetWriter::End() { zip_.Write("</sheetData></worksheet>"); }

std::string SheetWriter::StylesPart() const {
    std::string xml(kXmlDeclaration);
    xml += "<styleSheet xmlns=\"" + std::string(kSpreadsheetNamespace) + "\">";
    if (!formats_.empty()) {
        xml += "<numFmts count=\"" + std::to_string(formats_.size()) + "\">";
        for (std::size_t i = 0; i < formats_.size(); ++i) {
            xml += "<numFmt numFmtId=\"" + std::to_string(kFirstCustomFormat + i) + "\" formatCode=\"" + formats_[i] +
                   "\"/>";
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
    xml += "<cellXfs count=\"" + std::to_string(formats_.size() + 1) + "\">";
    xml += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        xml += "<xf numFmtId=\"" + std::to_string(kFirstCustomFormat + i) +
               "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    }
    xml +=
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>";
    return xml;
}
