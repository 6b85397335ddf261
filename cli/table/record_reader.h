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

#include "table/blank_text.h"
#include "table/data_error.h"
#include "table/decoded_input.h"
#include "table/utf16_text.h"

struct Field {
    std::string_view raw;  // as in the input, enclosing quotes included
    bool quoted = false;
};

// A line before the header, as the writer passes it on.
struct LineBeforeHeader {
    std::string text;                 // without its line end
    std::size_t emptyLinesAfter = 0;  // the empty lines between it and the next line of text
};

struct Record {
    std::string_view raw;  // the whole record as in the input, without its line end
    std::vector<Field> fields;
    std::size_t line = 0;  // the line it starts on, counted from 1
};

// What the caller knows of a table before reading it.
struct TableLayout {
    // The delimiter the user gave; none: found from the header line.
    std::optional<char> delimiter;
    // Whether a line split into these field texts (quotes removed) is the
    // header; none: the first non-blank line is.
    std::function<bool(const std::vector<std::string>& fields)> isHeader;
};

class RecordReader {
public:
    // Large enough that a million-row table takes about a hundred reads.
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
    // How far a title and notes may push the header down, in lines of text
    // and in their bytes after the first line.
    static constexpr std::size_t kHeaderSearchLines = 100;
    static constexpr std::size_t kHeaderSearchBytes = std::size_t{1} << 20;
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

    char delimiter() const { return delimiter_; }
    bool hasByteOrderMark() const { return hasByteOrderMark_; }
    bool usesCrLf() const { return usesCrLf_; }
    TextEncoding encoding() const { return input_.encoding(); }
    const std::string& name() const { return name_; }

    // The lines before the header, from the first non-blank one.
    const std::vector<LineBeforeHeader>& linesBeforeHeader() const { return linesBeforeHeader_; }

    // Reads the next non-empty record into `record`; false at the end of
    // the input. Throws DataError for a quoted field without its closing
    // quote, with text after it or longer than kLongestQuotedField,
    // FileError when reading fails.
    bool Next(Record& record);

    // The line on which `field` of `record` starts.
    std::size_t LineOf(const Record& record, const Field& field) const;

    // Throws the DataError of `problem` at `line` (0: the table as a
    // whole).
    [[noreturn]] void Fail(std::size_t line, DataProblem problem) const;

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

    std::string name_;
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

// The decimal mark of the numbers of the table that `reader` reads: `given`,
// else a comma for a semicolon-separated table and a full stop otherwise.
// Throws DecimalMarkClash when it is the delimiter.
char DecimalMarkOf(const RecordReader& reader, std::optional<char> given);

// FieldText of a quoted field.
std::string_view QuotedFieldText(const Field& field, std::string& scratch);

// The text of `field`: its raw text, or for a quoted field the text between
// the quotes with each doubled quote made single. Uses `scratch` only when
// the field holds a doubled quote.
inline std::string_view FieldText(const Field& field, std::string& scratch) {
    return field.quoted ? QuotedFieldText(field, scratch) : field.raw;
}

// IsBlankRow for `record`, its fields read with FieldText into `scratch`.
inline bool IsBlankRecord(const Record& record, std::string& scratch) {
    return IsBlankRow(record.fields, [&](const Field& field) { return FieldText(field, scratch); });
}
