#include "output/sheet_copy.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "output/xml_tag.h"
#include "table/cell_reference.h"
#include "table/workbook_source.h"

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

bool IsElementTag(std::string_view token) {
    return token.size() > 2 && token[0] == '<' && token[1] != '!' && token[1] != '?';
}

bool IsEndTag(std::string_view token) { return IsElementTag(token) && token[1] == '/'; }

bool IsSelfClosing(std::string_view token) { return token.size() >= 2 && token.substr(token.size() - 2) == "/>"; }

// The element's name as written, prefix and all.
std::string_view QualifiedName(std::string_view tag) {
    std::size_t start = tag[1] == '/' ? 2 : 1;
    std::size_t end = start;
    while (end < tag.size() && !EndsXmlName(tag[end])) ++end;
    return tag.substr(start, end - start);
}

std::string_view LocalNameOf(std::string_view tag) {
    const std::string_view name = QualifiedName(tag);
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsStart(std::string_view token, std::string_view local) {
    return IsElementTag(token) && !IsEndTag(token) && LocalNameOf(token) == local;
}

bool IsEnd(std::string_view token, std::string_view local) { return IsEndTag(token) && LocalNameOf(token) == local; }

std::size_t NumberOf(std::string_view text) {
    std::size_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || number > 100000000) return 0;
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    return number;
}

// The value of the attribute `r` of a start tag; empty without one.
std::string_view ReferenceOf(std::string_view tag) { return AttributeValue(tag, "r").value_or(std::string_view()); }

// A row's start tag without its spans attribute.
std::string WithoutSpans(std::string_view tag) {
    const auto span = AttributeSpan(tag, "spans");
    if (!span) return std::string(tag);
    return std::string(tag.substr(0, span->first)) + std::string(tag.substr(span->second));
}

// The length of the token that starts `text`, none while more bytes are
// needed: a text runs to the next '<' (past `scanned` bytes already
// searched) or to the part's end; a tag to the first '>' outside a quoted
// value; a comment, a CDATA section or a processing instruction to its
// own end.
std::size_t TokenEnd(std::string_view text, std::size_t scanned, bool atEnd) {
    constexpr std::size_t kNone = std::string_view::npos;
    if (text[0] != '<') {
        const std::size_t end = text.find('<', scanned);
        return end == kNone && atEnd ? text.size() : end;
    }
    // Enough bytes to tell which kind it is.
    if (text.size() < 9 && !atEnd) return kNone;
    for (const auto& [open, close] :
         {std::pair<std::string_view, std::string_view>{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}}) {
        if (text.substr(0, open.size()) != open) continue;
        const std::size_t found = text.find(close, open.size());
        return found == kNone ? kNone : found + close.size();
    }
    return TagEnd(text, 0).value_or(kNone);
}

}  // namespace

SheetCopy::SheetCopy(const ZipArchive& archive, const ZipEntry& sheet, ZipWriter& zip)
    : zip_(zip),
      part_(sheet.name),
      reader_(std::make_unique<ZipEntryReader>(archive, sheet, WorkbookSource::kLongestSheet)) {
    // Step 1: everything before the rows, but the dimension.
    std::string_view token;
    for (;;) {
        if (!NextToken(token)) Broken("no sheetData");
        if (IsStart(token, "dimension")) {
            if (IsSelfClosing(token)) continue;
            while (NextToken(token) && !IsEnd(token, "dimension")) {
            }
            continue;
        }
        if (!IsStart(token, "sheetData")) {
            zip_.Write(token);
            continue;
        }
        const std::string_view name = QualifiedName(token);
        const std::size_t colon = name.find(':');
        if (colon != std::string_view::npos) prefix_ = std::string(name.substr(0, colon + 1));
        if (IsSelfClosing(token)) {
            zip_.Write("<" + prefix_ + "sheetData>");
            closeSheetData_ = true;
            rowsDone_ = true;
        } else {
            zip_.Write(token);
        }
        return;
    }
}

SheetCopy::~SheetCopy() = default;

void SheetCopy::Broken(const std::string& what) const {
    throw ZipProblem{"part " + part_ + " cannot be copied (" + what + ")"};
}

bool SheetCopy::Fill() {
    if (atEnd_) return false;
    if (at_ > 0) {
        buffer_.erase(0, at_);
        at_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kBlock);
    const std::size_t got = reader_->Read(buffer_.data() + old, kBlock);
    buffer_.resize(old + got);
    if (got == 0) atEnd_ = true;
    return got != 0;
}

bool SheetCopy::NextToken(std::string_view& token) {
    if (at_ == buffer_.size() && !Fill()) return false;
    std::size_t scanned = 1;  // of a text, the bytes known to hold no '<'
    for (;;) {
        const std::string_view text = std::string_view(buffer_).substr(at_);
        const std::size_t end = TokenEnd(text, scanned, atEnd_);
        if (end != std::string_view::npos) {
            token = text.substr(0, end);
            at_ += end;
            return true;
        }
        if (text.size() > kLongestRowXml) Broken("a tag or text of more than 16 MiB");
        scanned = text.size();
        if (!Fill() && buffer_[at_] == '<') Broken("the part is cut short");
    }
}

bool SheetCopy::ReadRow(RowElement& row) {
    std::string_view token;
    for (;;) {
        if (!NextToken(token)) Broken("the part is cut short");
        if (IsEnd(token, "sheetData")) {
            // Put back: Finish() writes it after the rows.
            at_ -= token.size();
            return false;
        }
        if (!IsStart(token, "row")) {
            zip_.Write(token);
            continue;
        }
        break;
    }
    row.start = std::string(token);
    row.children.clear();
    row.end.clear();
    const std::size_t number = NumberOf(ReferenceOf(row.start));
    row.number = number != 0 ? number : lastRow_ + 1;
    lastRow_ = row.number;
    row.empty = IsSelfClosing(token);
    if (row.empty) return true;
    std::size_t column = 0;
    std::size_t size = row.start.size();
    for (;;) {
        if (!NextToken(token)) Broken("the part is cut short");
        size += token.size();
        if (size > kLongestRowXml) Broken("row " + std::to_string(row.number) + " of more than 16 MiB");
        if (IsEnd(token, "row")) {
            row.end = std::string(token);
            return true;
        }
        if (!IsStart(token, "c")) {
            row.children.emplace_back(0, std::string(token));
            continue;
        }
        // A column past XFD is one no cell given goes to.
        const std::size_t given = ColumnOfReference(ReferenceOf(token));
        column = given != 0 ? given : column + 1;
        std::string cell(token);
        if (!IsSelfClosing(token)) {
            do {
                if (!NextToken(token)) Broken("the part is cut short");
                size += token.size();
                if (size > kLongestRowXml) Broken("row " + std::to_string(row.number) + " of more than 16 MiB");
                cell.append(token);
            } while (!IsEnd(token, "c"));
        }
        row.children.emplace_back(column, std::move(cell));
    }
}

void SheetCopy::WriteRow(const RowElement& row) {
    zip_.Write(row.start);
    for (const auto& child : row.children) zip_.Write(child.second);
    zip_.Write(row.end);
}

void SheetCopy::WriteMerged(const RowElement& row, const std::vector<SetCell>& cells) {
    scratch_ = WithoutSpans(row.start);
    std::string end = row.end;
    if (row.empty) {
        scratch_.replace(scratch_.size() - 2, 2, ">");
        end = "</" + std::string(QualifiedName(row.start)) + ">";
    }
    auto next = cells.begin();
    for (const auto& [column, xml] : row.children) {
        if (column != 0) {
            while (next != cells.end() && next->column < column) scratch_ += (next++)->xml;
            if (next != cells.end() && next->column == column) {
                scratch_ += (next++)->xml;
                continue;
            }
        }
        scratch_ += xml;
    }
    for (; next != cells.end(); ++next) scratch_ += next->xml;
    scratch_ += end;
    zip_.Write(scratch_);
}

void SheetCopy::WriteNewRow(std::size_t number, const std::vector<SetCell>& cells) {
    scratch_ = "<" + prefix_ + "row r=\"" + std::to_string(number) + "\">";
    for (const SetCell& cell : cells) scratch_ += cell.xml;
    scratch_ += "</" + prefix_ + "row>";
    zip_.Write(scratch_);
}

void SheetCopy::SetCells(std::size_t row, const std::vector<SetCell>& cells) {
    for (;;) {
        if (!holding_) {
            if (rowsDone_ || !ReadRow(held_)) {
                rowsDone_ = true;
                return WriteNewRow(row, cells);
            }
            holding_ = true;
        }
        if (held_.number > row) return WriteNewRow(row, cells);
        holding_ = false;
        if (held_.number == row) return WriteMerged(held_, cells);
        WriteRow(held_);
    }
}

void SheetCopy::Finish() {
    if (holding_) {
        holding_ = false;
        WriteRow(held_);
    }
    while (!rowsDone_ && ReadRow(held_)) WriteRow(held_);
    if (closeSheetData_) zip_.Write("</" + prefix_ + "sheetData>");
    std::string_view token;
    while (NextToken(token)) zip_.Write(token);
}
