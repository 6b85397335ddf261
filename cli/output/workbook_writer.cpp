/*
 * Splits delimited text into records with a byte-by-byte state machine and hands each to a row
 * writer. Bytes go from Take, which drops a leading byte-order mark, through TakeByte, which
 * follows the quotes, to EndField and EndRecord. The state is kept in members, so a chunk of text
 * may end anywhere, even inside a mark or between two quotes. The delimiter has to be set before
 * the first byte, and the source before the first record ends, since the row writer is chosen then
 * and kept.
 */
#include "output/workbook_writer.h"

#include <algorithm>
#include <utility>

#include "output/new_workbook.h"
#include "output/workbook_copy.h"
#include "table/utf16_text.h"

WorkbookWriter::WorkbookWriter(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}

WorkbookWriter::~WorkbookWriter() = default;

void WorkbookWriter::RefuseOtherKind() const {
    const bool holdsMacros = source_ != nullptr && sourceHoldsMacros_;
    // A mismatch throws in both directions. Without a source holdsMacros is false, so a new
    // workbook refuses a macro name.
    if (NamesMacroWorkbook(name_) != holdsMacros) throw WorkbookKindClash(name_, sourceName_, holdsMacros);
}

void WorkbookWriter::UseLayout(char delimiter, char decimalMark) {
    // The source, if any, came before: a table without one is a new
    // workbook.
    RefuseOtherKind();
    delimiter_ = delimiter;
    decimalMark_ = decimalMark;
}

void WorkbookWriter::UseColumns(std::size_t width, std::vector<std::size_t> resultFields) {
    width_ = width;
    resultField_.assign(width, false);
    for (const std::size_t field : resultFields) {
        // Indexes past the header are dropped: width 3 with fields {2, 5} marks field 2 alone.
        if (field < width) resultField_[field] = true;
    }
}

void WorkbookWriter::UseSourceWorkbook(std::FILE* package, std::string sheetPart, std::string name, bool holdsMacros) {
    source_ = package;
    sourceSheet_ = std::move(sheetPart);
    sourceName_ = std::move(name);
    sourceHoldsMacros_ = holdsMacros;
    RefuseOtherKind();
}

WorkbookRows& WorkbookWriter::Rows() {
    if (!rows_) {
        RefuseOtherKind();
        if (source_ != nullptr) {
            rows_ = std::make_unique<WorkbookCopy>(stream_, name_, source_, sourceSheet_, sourceName_);
        } else {
            rows_ = std::make_unique<NewWorkbook>(stream_, name_);
        }
    }
    return *rows_;
}

void WorkbookWriter::MarkRecord(const RecordMark& mark) { mark_ = mark; }

void WorkbookWriter::Take(std::string_view bytes) {
    for (const char c : bytes) {
        if (atStart_) {
            if (static_cast<unsigned char>(c) == static_cast<unsigned char>(kUtf8ByteOrderMark[markBytes_])) {
                if (++markBytes_ == kUtf8ByteOrderMark.size()) atStart_ = false;
                continue;
            }
            // Not a mark after all: its first bytes were text.
            atStart_ = false;
            // After two matching bytes and then an "a", those two are replayed as text before the
            // "a" is taken.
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
        // The byte after a quote decides its meaning: in "a""b", the second quote of the pair adds
        // one quote to the field, while the comma after the last quote shows that the field was
        // closed.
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
    // A quote opens a quoted field just as its first byte; in 5" it is plain text.
    if (c == '"' && fieldStart_) {
        quoted_ = true;
        fieldStart_ = false;
        return;
    }
    fieldStart_ = false;
    field_ += c;
}

void WorkbookWriter::EndField() {
    // fields_ never shrinks, so entries from fieldCount_ on may hold text of an earlier, longer
    // record.
    if (fields_.size() == fieldCount_) fields_.emplace_back();
    // Assigned, not swapped: each field keeps the room it has grown.
    fields_[fieldCount_++] = field_;
    field_.clear();
    fieldStart_ = true;
}

void WorkbookWriter::EndRecord() {
    EndField();
    // Which fields the converter wrote (text_sink.h: RecordMark).
    converters_.assign(fieldCount_, false);
    if (mark_) {
        // The test keeps the unsigned subtraction from wrapping. With six fields, held 3, tail 1
        // and width_ 3, added is 5: fields 0 to 2 follow resultField_, 3 and 4 count as the
        // converter's, and 5 does not.
        const std::size_t added = fieldCount_ > mark_->tail ? fieldCount_ - mark_->tail : 0;
        for (std::size_t i = 0; i < fieldCount_; ++i) {
            converters_[i] = i < mark_->held ? i < resultField_.size() && resultField_[i] : i < std::max(width_, added);
        }
    }
    Rows().Row(fields_.data(), fieldCount_, decimalMark_, mark_ ? mark_->line : 0, converters_);
    mark_.reset();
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
    // Text without any record reaches this too; Rows() then creates the writer here, so a package
    // is still finished.
    Rows().Finish();
}
