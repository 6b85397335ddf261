// Reads a table as records of fields: comma-separated (RFC 4180),
// tab-separated or semicolon-separated, as a spreadsheet writes them.
//
// The header line decides the layout. When the caller can tell a header
// from other lines, the header is the first line, among the first
// kHeaderSearchLines non-blank ones, that is one when split at a tab, a
// comma or a semicolon (tried in that order); the lines between the first
// non-blank line and the header (a report's title and notes) are kept for
// the writer, the empty ones as a count. Otherwise, or when no line is one,
// the first non-blank line is the header, tab-separated when it holds a
// tab, semicolon-separated when it holds semicolons and no comma,
// comma-separated otherwise. The lines of text between the first and the
// header may take kHeaderSearchBytes at most, and after more than that of
// any lines the first can no longer be the header: past either bound a
// table is refused. The header's line end (CRLF or LF) and a byte-order
// mark before the first line are noted for the writer.
//
// A file that starts with a UTF-16 byte-order mark, or whose first line
// shows UTF-16 by its zero bytes without one, is read as UTF-16 and handed
// on as UTF-8 (see decoded_input.h); encoding() tells the writer, and
// hasByteOrderMark() whether to write the mark. A field that starts
// with a double quote runs to the matching closing quote and may hold the
// delimiter, line ends and doubled quotes, up to kLongestQuotedField bytes
// between the quotes; a quote elsewhere is an ordinary character. Lines
// end in LF, after any CRs; empty lines are skipped.
//
// The input is read in large blocks and records are found in place: a
// record and its fields are views into the block, valid until the next
// call to Next(). Nothing is allocated per record or field once the field
// list has grown to the table's width, and what is held at a time is in
// proportion to the longest line, not to the file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/data_error.h"
#include "table/decoded_input.h"
#include "table/table_source.h"
#include "table/utf16_text.h"

// What the caller knows of a table before reading it.
struct TableLayout {
    // The delimiter the user gave; none: found from the header line.
    std::optional<char> delimiter;
    // Whether a line split into these field texts (quotes removed) is the
    // header; none: the first non-blank line is.
    std::function<bool(const std::vector<std::string>& fields)> isHeader;
};

class RecordReader final : public TableSource {
public:
    // Large enough that a million-row table takes about a hundred reads.
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
    // The first read, for the encoding (DecodedInput).
    static constexpr std::size_t kFirstReadBytes = DecodedInput::kFirstReadBytes;
    // The most bytes between the quotes of a field. An Excel cell holds
    // 32,767 characters at most, so a field past this bound is a stray
    // quote, which would otherwise take the rest of the file into one
    // record, and all of it into memory.
    static constexpr std::size_t kLongestQuotedField = std::size_t{1} << 20;

    // Reads from `stream`, which the caller keeps open for the reader's life;
    // `name` is what error messages call it. Reads up to the header to learn
    // the layout. `blockSize` is the first size of the buffer; tests make it
    // tiny so that records and quotes straddle every block boundary.
    RecordReader(std::FILE* stream, std::string name, std::size_t blockSize = kBlockSize, TableLayout layout = {});

    char delimiter() const override { return delimiter_; }
    bool hasByteOrderMark() const override { return hasByteOrderMark_; }
    bool usesCrLf() const override { return usesCrLf_; }
    TextEncoding encoding() const override { return input_.encoding(); }
    const std::vector<LineBeforeHeader>& linesBeforeHeader() const override { return linesBeforeHeader_; }

    // `given`, else a comma for a semicolon-separated table and a full stop
    // otherwise.
    char DecimalMark(std::optional<char> given) const override;

    // Also throws DataError for a quoted field without its closing quote,
    // with text after it or longer than kLongestQuotedField, FileError when
    // reading fails.
    bool Next(Record& record) override;

    std::size_t LineOf(const Record& record, const Field& field) const override;

private:
    enum class Scan { kComplete, kNeedMore };

    Scan ScanRecord(Record& record);
    // Throws the DataError of a quoted field, opened at `fieldStart` on
    // `fieldLine`, whose text runs past kLongestQuotedField bytes.
    [[noreturn]] void FailLongQuotedField(const char* fieldStart, std::size_t fieldLine) const;
    void DetectLayout(const TableLayout& layout);
    // Step 2 of DetectLayout: true when it found the header, after the
    // first line at `firstLine`; false when that line is the header.
    bool FindHeader(const TableLayout& layout, std::size_t firstLine);
    // Whether `text` is the header split at one of `delimiters`, which it
    // then takes as the table's.
    bool IsHeaderLine(std::string_view text, const std::vector<char>& delimiters, const TableLayout& layout);
    struct Line {
        std::string_view text;  // without the line end and the CRs before it
        std::size_t next = 0;   // the offset after the line end
        bool endsInCr = false;
        bool hasLineEnd = false;
    };
    Line LineAt(std::size_t offset);
    // Fails for `line`, on line `number`, that holds a CR before its end:
    // a file whose lines end in CR alone.
    void RequireNoLoneCr(const Line& line, std::size_t number) const;
    bool Fill();

    DecodedInput input_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // the first byte not yet read as a record
    std::size_t end_ = 0;    // one past the last byte read from the input
    bool atEnd_ = false;     // the input has no more text
    std::size_t line_ = 1;   // the line number at begin_

    char delimiter_ = ',';
    bool hasByteOrderMark_ = false;
    bool usesCrLf_ = false;
    std::vector<LineBeforeHeader> linesBeforeHeader_;
};

// Splits one line at `delimiter` into field texts, quotes removed; a quote
// that does not close on the line runs to its end. Only for telling a
// header from other lines: records are read by Next().
std::vector<std::string> SplitLine(std::string_view line, char delimiter);
