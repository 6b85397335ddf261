#include "output/workbook_writer.h"

#include <cerrno>
#include <utility>

#include "output/workbook_parts.h"
#include "system/file_error.h"
#include "system/system_reason.h"
#include "table/utf16_text.h"
#include "table/zip_format.h"

namespace {

// The parts that never change go first, [Content_Types].xml ahead of all
// as programs that sniff a package expect; then the sheet is begun.
ZipWriter& StartPackage(ZipWriter& zip) {
    zip.Add(kContentTypesPart, ContentTypesText());
    zip.Add(kPackageRelationshipsPart, PackageRelationshipsText());
    zip.Add(kWorkbookPart, WorkbookText());
    zip.Add(kWorkbookRelationshipsPart, WorkbookRelationshipsText());
    zip.Begin(kSheetPart);
    return zip;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsWorkbookOutputName(const std::string& path) {
    constexpr std::string_view kExtension = ".xlsx";
    if (path.size() < kExtension.size()) return false;
    for (std::size_t i = 0; i < kExtension.size(); ++i) {
        if (AsciiLower(path[path.size() - kExtension.size() + i]) != kExtension[i]) return false;
    }
    return true;
}

WorkbookWriter::WorkbookWriter(std::FILE* stream, std::string name)
    : stream_(stream), name_(std::move(name)), zip_(stream, name_), sheet_(StartPackage(zip_), name_) {}

void WorkbookWriter::UseLayout(char delimiter, char decimalMark) {
    delimiter_ = delimiter;
    decimalMark_ = decimalMark;
}

void WorkbookWriter::Take(std::string_view bytes) {
    for (const char c : bytes) {
        if (atStart_) {
            if (static_cast<unsigned char>(c) == static_cast<unsigned char>(kUtf8ByteOrderMark[markBytes_])) {
                if (++markBytes_ == kUtf8ByteOrderMark.size()) atStart_ = false;
                continue;
            }
            // Not a mark after all: its first bytes were text.
            atStart_ = false;
            for (std::size_t i = 0; i < markBytes_; ++i) TakeByte(kUtf8ByteOrderMark[i]);
        }
        TakeByte(c);
    }
}

void WorkbookWriter::TakeByte(char c) {
    if (quoted_) {
        if (!quoteInQuoted_) {
            if (c == '"') {
                quoteInQuoted_ = true;
            } else {
                field_ += c;
            }
            return;
        }
        quoteInQuoted_ = false;
        if (c == '"') {
            field_ += '"';
            return;
        }
        quoted_ = false;  // the closing quote: `c` is outside again
    }
    if (c == delimiter_) return EndField();
    if (c == '\n') return EndRecord();
    if (c == '\r' || c == '\f') return;  // a CR LF line end; a page break
    if (c == '"' && fieldStart_) {
        quoted_ = true;
        fieldStart_ = false;
        return;
    }
    fieldStart_ = false;
    field_ += c;
}

void WorkbookWriter::EndField() {
    if (fields_.size() == fieldCount_) fields_.emplace_back();
    // Assigned, not swapped: each field keeps the room it has grown.
    fields_[fieldCount_++] = field_;
    field_.clear();
    fieldStart_ = true;
}

void WorkbookWriter::EndRecord() {
    EndField();
    sheet_.Row(fields_.data(), fieldCount_, decimalMark_);
    fieldCount_ = 0;
}

void WorkbookWriter::Finish() {
    if (finished_) return;
    finished_ = true;
    if (atStart_) {
        atStart_ = false;
        for (std::size_t i = 0; i < markBytes_; ++i) TakeByte(kUtf8ByteOrderMark[i]);
    }
    // A last record without its line end.
    if (quoted_ || fieldCount_ != 0 || !fieldStart_) EndRecord();
    sheet_.End();
    zip_.End();
    zip_.Add(kStylesPart, sheet_.StylesPart());
    zip_.Finish();
    if (std::fflush(stream_) != 0) {
        throw FileError(FileFailure::kReadWrite, name_ + ": cannot write: " + SystemReason(errno));
    }
}
