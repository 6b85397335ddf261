#include "output/cell_xml.h"

#include <charconv>
#include <optional>

#include "output/number_cell.h"
#include "system/file_error.h"
#include "table/cell_reference.h"
#include "table/windows1252_text.h"

namespace {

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

void AppendText(std::string& xml, std::string_view text) {
    // What XML cannot carry: a control character other than a tab or a
    // line end takes the _xHHHH_ form that spreadsheets read back into it,
    // and so an underscore that would start that form is written in it
    // itself; a carriage return is a reference, which XML does not fold
    // into a line feed.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            xml += "&amp;";
            break;
        case '<':
            xml += "&lt;";
            break;
        case '>':
            xml += "&gt;";
            break;
        case '\r':
            xml += "&#13;";
            break;
        case '_':
            if (i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) && IsHex(text[i + 3]) &&
                IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_') {
                xml += "_x005F_";
            } else {
                xml += c;
            }
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                static constexpr char kHex[] = "0123456789ABCDEF";
                xml += "_x00";
                xml += kHex[(c >> 4) & 0xF];
                xml += kHex[c & 0xF];
                xml += '_';
            } else {
                xml += c;
            }
        }
    }
}

}  // namespace

std::size_t CellFormats::StyleOf(const std::string& code) {
    for (const auto& [existingCode, style] : existing_) {
        if (existingCode == code) return style;
    }
    for (std::size_t i = 0; i < codes_.size(); ++i) {
        if (codes_[i] == code) return firstStyle_ + i;
    }
    codes_.push_back(code);
    return firstStyle_ + codes_.size() - 1;
}

void RefuseForSheet(const std::string& workbookName, const std::string& what, bool inParts) {
    // The same name as CSV: NAME.xlsx -> NAME.csv.
    const std::string text = workbookName.substr(0, workbookName.size() - std::string_view(".xlsx").size()) + ".csv";
    throw FileError(FileFailure::kReadWrite, workbookName + ": " + what + "; write the result as CSV (-o " + text +
                                                 ")" + (inParts ? ", or convert the table in parts" : ""));
}

void AppendCell(std::string& xml, std::string_view prefix, std::size_t column, std::size_t row, std::string_view field,
                char decimalMark, CellFormats& formats, const std::string& workbookName, std::string& scratch) {
    // Appended piece by piece: a sheet of a million rows has millions of
    // cells, and every temporary text would cost an allocation.
    const auto open = [&](std::string_view element) {
        xml += '<';
        xml += prefix;
        xml += element;
    };
    const auto close = [&](std::string_view element) {
        xml += "</";
        xml += prefix;
        xml += element;
        xml += '>';
    };
    const auto reference = [&] {
        xml += " r=\"";
        AppendColumnLetters(column, xml);
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, row);
        xml.append(digits, written.ptr);
        xml += '"';
    };
    if (const std::optional<NumberCell> number = NumberCellOf(field, decimalMark)) {
        open("c");
        reference();
        xml += " s=\"";
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, formats.StyleOf(number->format));
        xml.append(digits, written.ptr);
        xml += "\">";
        open("v");
        xml += '>';
        xml += number->value;
        close("v");
        close("c");
        return;
    }
    const std::string_view text = TextAsUtf8(field, scratch);
    if (Utf16Length(text) > SheetBounds::kLongestText) {
        std::string name;
        AppendColumnLetters(column, name);
        RefuseForSheet(workbookName,
                       "cell " + name + std::to_string(row) + ": a text of more than " +
                           std::to_string(SheetBounds::kLongestText) + " characters, more than a cell holds",
                       false);
    }
    open("c");
    reference();
    xml += " t=\"inlineStr\">";
    open("is");
    xml += '>';
    open("t");
    if (!text.empty() && (IsXmlSpace(text.front()) || IsXmlSpace(text.back()))) xml += " xml:space=\"preserve\"";
    xml += '>';
    AppendText(xml, text);
    close("t");
    close("is");
    close("c");
}
