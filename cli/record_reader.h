// Reads a table as records of fields: comma-separated (RFC 4180) or
// tab-separated, as a spreadsheet writes them.
//
// The first non-empty line decides the layout: tab-separated when it holds
// a tab, comma-separated otherwise; its line end (CRLF or LF) and a UTF-8
// byte-order mark before it are noted for the writer. A field that starts
// with a double quote runs to the matching closing quote and may hold the
// delimiter, line ends and doubled quotes; a quote elsewhere is an ordinary
// character. Lines end in LF, after any CRs; empty lines are skipped.
//
// The input is read in large blocks and records are found in place: a
// record and its fields are views into the block, valid until the next
// call to Next(). Nothing is allocated per record or field once the field
// list has grown to the table's width.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct Field {
    std::string_view raw;  // as in the input, enclosing quotes included
    bool quoted = false;
};

struct Record {
    std::string_view raw;  // the whole record as in the input, without its line end
    std::vector<Field> fields;
    std::size_t line = 0;  // the line it starts on, counted from 1
};

class RecordReader {
public:
    // Large enough that a million-row table takes about a hundred reads.
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    // Reads from `stream`, which the caller keeps open for the reader's life;
    // `name` is what error messages call it. Reads the first line to learn
    // the layout. `blockSize` is the first size of the buffer; tests make it
    // tiny so that records and quotes straddle every block boundary.
    RecordReader(std::FILE* stream, std::string name, std::size_t blockSize = kBlockSize);

    char delimiter() const { return delimiter_; }
    bool hasByteOrderMark() const { return hasByteOrderMark_; }
    bool usesCrLf() const { return usesCrLf_; }
    const std::string& name() const { return name_; }

    // Reads the next non-empty record into `record`; false at the end of
    // the input. Throws ConverterError (kData) for a quoted field without
    // its closing quote or with text after it, (kIoError) when reading fails.
    bool Next(Record& record);

    // The line on which `field` of `record` starts.
    std::size_t LineOf(const Record& record, const Field& field) const;

    // Fails unless `record` has `width` fields, as the header has.
    void RequireWidth(const Record& record, std::size_t width) const;

    // A data error at `line`: "name:line: message".
    [[noreturn]] void Fail(std::size_t line, const std::string& message) const;

private:
    enum class Scan { kComplete, kNeedMore };

    Scan ScanRecord(Record& record);
    void DetectLayout();
    bool Fill();

    std::FILE* stream_;
    std::string name_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // the first byte not yet read as a record
    std::size_t end_ = 0;    // one past the last byte read from the stream
    bool atEnd_ = false;     // the stream has no more bytes
    std::size_t line_ = 1;   // the line number at begin_

    char delimiter_ = ',';
    bool hasByteOrderMark_ = false;
    bool usesCrLf_ = false;
};

// The text of `field`: its raw text, or for a quoted field the text between
// the quotes with each doubled quote made single. Uses `scratch` only when
// the field holds a doubled quote.
std::string_view FieldText(const Field& field, std::string& scratch);
