#include "table/record_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "bit_scan.h"
#include "byte_words.h"
#include "table/data_error.h"

namespace {

// Returns the first byte in [p, end) that is `delimiter` or a line feed, or
// `end`. Fields are short and tables long, so eight bytes are tested at a
// time.
const char* FindFieldEnd(const char* p, const char* end, char delimiter) {
    const auto delimiterByte = static_cast<unsigned char>(delimiter);
    for (; end - p >= 8; p += 8) {
        const std::uint64_t word = LoadEightBytes(p);
        const std::uint64_t found = BytesEqualTo(word, delimiterByte) | BytesEqualTo(word, '\n');
        if (found != 0) return p + TrailingZeroBits(found) / 8;
    }
    while (p < end && *p != delimiter && *p != '\n') ++p;
    return p;
}

}  // namespace

RecordReader::RecordReader(std::FILE* stream, std::string name, std::size_t blockSize, TableLayout layout)
    : TableSource(std::move(name)), input_(stream, this->name()), buffer_(blockSize > 0 ? blockSize : 1) {
    DetectLayout(layout);
}

bool RecordReader::Fill() {
    // Step 1: keep the unread bytes, moved to the front.
    if (begin_ != 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // Step 2: a record longer than the buffer doubles it.
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);

    // Step 3: read as much as fits.
    const std::size_t count = input_.Read(buffer_.data() + end_, buffer_.size() - end_);
    if (count == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += count;
    return true;
}

RecordReader::Line RecordReader::LineAt(std::size_t offset) {
    for (;;) {
        const char* data = buffer_.data() + begin_;
        const std::size_t size = end_ - begin_;
        const void* newline = std::memchr(data + offset, '\n', size - offset);
        if (newline == nullptr && !atEnd_) {
            Fill();
            continue;
        }
        const std::size_t lineEnd =
            newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - data) : size;
        // A line ends in LF after any number of CRs: CR LF, or CR CR LF from
        // a CRLF file written out again in text mode. CRs at the very end of
        // the input end its last line.
        Line line;
        line.text = std::string_view(data + offset, lineEnd - offset);
        const std::size_t lengthWithCrs = line.text.size();
        while (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
        line.endsInCr = line.text.size() != lengthWithCrs;
        line.hasLineEnd = newline != nullptr;
        line.next = lineEnd + (line.hasLineEnd ? 1 : 0);
        return line;
    }
}

void RecordReader::DetectLayout(const TableLayout& layout) {
    // Step 1: the first non-empty line. The empty lines before it are
    // dropped as they are read, so that none is held however many there
    // are.
    std::size_t lineNumber = 1;
    Line first;
    for (;;) {
        first = LineAt(0);
        if (first.text.empty() && first.hasLineEnd) {
            begin_ += first.next;
            ++lineNumber;
            continue;
        }
        // A byte-order mark before the header, also after blank lines (files
        // joined end to end): left in place, it would move to the start of
        // the output, where it is a mark, and the header would read
        // differently there. The blank lines before it are dropped anyway.
        if (!hasByteOrderMark_ && first.text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
            hasByteOrderMark_ = true;
            begin_ += kUtf8ByteOrderMark.size();
            continue;
        }
        break;
    }
    line_ = lineNumber;
    // A UTF-16 byte-order mark after empty lines (a UTF-16 file joined to
    // the end of another) is no text of this UTF-8 table: its line would
    // start the output, where the mark would make the whole output read as
    // UTF-16.
    if (!hasByteOrderMark_ && EncodingOfStart(first.text) != TextEncoding::kUtf8) {
        Fail(lineNumber, "a UTF-16 byte-order mark after empty lines; remove the lines before it");
    }
    RequireNoLoneCr(first, lineNumber);

    // Step 2: the header, when the caller can tell it, may come after a
    // title and notes.
    if (layout.isHeader && FindHeader(layout, lineNumber)) return;

    // Step 3: otherwise the first line is the header.
    first = LineAt(0);
    if (layout.delimiter) {
        delimiter_ = *layout.delimiter;
    } else if (first.text.find('\t') != std::string_view::npos) {
        delimiter_ = '\t';
    } else if (first.text.find(';') != std::string_view::npos && first.text.find(',') == std::string_view::npos) {
        delimiter_ = ';';
    } else {
        delimiter_ = ',';
    }
    usesCrLf_ = first.endsInCr && first.hasLineEnd;
}

void RecordReader::RequireNoLoneCr(const Line& line, std::size_t number) const {
    // Old Mac files end their lines in CR alone: the whole file would read
    // as one header line, its rows as further columns, and a run could
    // succeed with no rows at all.
    if (line.text.find('\r') != std::string_view::npos) {
        Fail(number, "lines end in CR alone; use LF or CRLF line ends");
    }
}

bool RecordReader::FindHeader(const TableLayout& layout, std::size_t firstLine) {
    const std::vector<char> delimiters =
        layout.delimiter ? std::vector<char>{*layout.delimiter} : std::vector<char>{'\t', ',', ';'};
    // The first line is the header when no other line is, so the buffer
    // holds the lines from it on, as long as those after it take at most
    // kHeaderSearchBytes. Past that the lines are let go as they are read:
    // the search keeps a copy of each line of text, at most
    // kHeaderSearchBytes of them after the first, and counts empty lines.
    bool holdsFirstLine = true;
    std::size_t offset = 0;  // of the line looked at, from begin_
    std::size_t firstLineEnd = 0;
    std::size_t number = firstLine;
    std::size_t copiedBytes = 0;  // of the lines of text after the first
    for (std::size_t searched = 0; searched < kHeaderSearchLines;) {
        if (holdsFirstLine && offset - firstLineEnd > kHeaderSearchBytes) {
            holdsFirstLine = false;
            begin_ += offset;
            offset = 0;
        }
        const Line line = LineAt(offset);
        if (line.text.empty()) {
            if (!line.hasLineEnd) break;
            ++linesBeforeHeader_.back().emptyLinesAfter;
        } else {
            ++searched;
            if (IsHeaderLine(line.text, delimiters, layout)) {
                RequireNoLoneCr(line, number);
                begin_ += offset;
                line_ = number;
                usesCrLf_ = line.endsInCr && line.hasLineEnd;
                return true;
            }
            if (number != firstLine) copiedBytes += line.text.size();
            if (copiedBytes > kHeaderSearchBytes) {
                Fail(firstLine, "no header within " + std::to_string(kHeaderSearchBytes >> 20) +
                                    " MiB of text after this line; the title and notes before a header may take "
                                    "no more");
            }
            linesBeforeHeader_.push_back({std::string(line.text), 0});
            if (!line.hasLineEnd) break;
        }
        if (number == firstLine) firstLineEnd = line.next;
        ++number;
        if (holdsFirstLine) {
            offset = line.next;
        } else {
            begin_ += line.next;
        }
    }
    if (!holdsFirstLine) {
        Fail(firstLine,
             "no header among the first " + std::to_string(kHeaderSearchLines) + " lines of text from this one");
    }
    linesBeforeHeader_.clear();
    return false;
}

bool RecordReader::IsHeaderLine(std::string_view text, const std::vector<char>& delimiters, const TableLayout& layout) {
    // A delimiter that the line does not hold splits it as any other such
    // one does: that split is tried once, as the first of them.
    bool triedWhole = false;
    for (const char delimiter : delimiters) {
        if (text.find(delimiter) == std::string_view::npos) {
            if (triedWhole) continue;
            triedWhole = true;
        }
        if (!layout.isHeader(SplitLine(text, delimiter))) continue;
        delimiter_ = delimiter;
        return true;
    }
    return false;
}

bool RecordReader::Next(Record& record) {
    for (;;) {
        if (begin_ == end_ && (atEnd_ || !Fill())) return false;
        if (ScanRecord(record) == Scan::kNeedMore) {
            Fill();
            continue;
        }
        if (!record.raw.empty() || record.fields.front().quoted) return true;
    }
}

RecordReader::Scan RecordReader::ScanRecord(Record& record) {
    const char* const start = buffer_.data() + begin_;
    const char* const end = buffer_.data() + end_;
    const char* p = start;
    std::size_t newlines = 0;  // inside quoted fields
    record.fields.clear();

    // Each member is written in place: a Field built aside and copied in
    // whole is read back before its parts are stored, a stall per field.
    const auto addField = [&](const char* begin, const char* fieldEnd, bool quoted) {
        Field& field = record.fields.emplace_back();
        field.raw = std::string_view(begin, static_cast<std::size_t>(fieldEnd - begin));
        field.quoted = quoted;
    };

    // Ends the record at `recordEnd`, before a line end of `lineEndSize`
    // bytes (0 at the end of the input).
    const auto finish = [&](const char* recordEnd, std::size_t lineEndSize) {
        record.raw = std::string_view(start, static_cast<std::size_t>(recordEnd - start));
        record.line = line_;
        line_ += newlines + (lineEndSize != 0 ? 1 : 0);
        begin_ = static_cast<std::size_t>(recordEnd - buffer_.data()) + lineEndSize;
        return Scan::kComplete;
    };

    for (;;) {
        const char* const fieldStart = p;
        if (p < end && *p == '"') {
            // A quoted field: a quote followed by a quote is one quote of the
            // text; the last quote must be seen with the byte after it.
            const std::size_t fieldLine = line_ + newlines;
            ++p;
            for (;;) {
                const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
                if (quote == nullptr || (quote + 1 == end && !atEnd_)) {
                    if (static_cast<std::size_t>(end - fieldStart) > kLongestQuotedField + 1) {
                        FailLongQuotedField(fieldStart, fieldLine);
                    }
                    if (!atEnd_) return Scan::kNeedMore;
                    Fail(fieldLine, "a quoted field has no closing quote");
                }
                newlines += static_cast<std::size_t>(std::count(p, quote, '\n'));
                p = quote + 1;
                if (p < end && *p == '"') {
                    ++p;
                    continue;
                }
                break;
            }
            // Also a field that closes: whether it is refused must not
            // depend on how much of it one block happened to hold.
            if (static_cast<std::size_t>(p - fieldStart) > kLongestQuotedField + 2) {
                FailLongQuotedField(fieldStart, fieldLine);
            }
            addField(fieldStart, p, true);
            if (p == end) {
                if (!atEnd_) return Scan::kNeedMore;
                return finish(p, 0);
            }
            if (*p == delimiter_) {
                ++p;
                continue;
            }
            if (*p == '\n') return finish(p, 1);
            if (*p == '\r') {
                const char* lineEnd = p;
                while (lineEnd < end && *lineEnd == '\r') ++lineEnd;
                if (lineEnd == end && !atEnd_) return Scan::kNeedMore;
                if (lineEnd == end) return finish(p, static_cast<std::size_t>(lineEnd - p));
                if (*lineEnd == '\n') return finish(p, static_cast<std::size_t>(lineEnd - p) + 1);
            }
            Fail(line_ + newlines, "field " + std::to_string(record.fields.size()) + ": text after the closing quote");
        }

        // An unquoted field runs to the delimiter or the line end.
        p = FindFieldEnd(p, end, delimiter_);
        if (p == end && !atEnd_) return Scan::kNeedMore;
        if (p < end && *p == delimiter_) {
            addField(fieldStart, p, false);
            ++p;
            continue;
        }
        const bool newline = p < end;
        const char* fieldEnd = p;
        while (fieldEnd > fieldStart && fieldEnd[-1] == '\r') --fieldEnd;
        addField(fieldStart, fieldEnd, false);
        return finish(fieldEnd, static_cast<std::size_t>(p - fieldEnd) + (newline ? 1 : 0));
    }
}

void RecordReader::FailLongQuotedField(const char* fieldStart, std::size_t fieldLine) const {
    // Reported on the line of the first byte past the bound, which the
    // block size cannot move.
    const char* const pastBound = fieldStart + 1 + kLongestQuotedField;
    const std::size_t line = fieldLine + static_cast<std::size_t>(std::count(fieldStart, pastBound, '\n'));
    Fail(line, "no closing quote for the field that starts on line " + std::to_string(fieldLine) + " within " +
                   std::to_string(kLongestQuotedField >> 20) + " MiB of text");
}

std::size_t RecordReader::LineOf(const Record& record, const Field& field) const {
    const std::string_view before(record.raw.data(), static_cast<std::size_t>(field.raw.data() - record.raw.data()));
    return record.line + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

char RecordReader::DecimalMark(std::optional<char> given) const {
    const char mark = given.value_or(delimiter_ == ';' ? ',' : '.');
    if (mark == delimiter_) throw DecimalMarkClash(name(), mark);
    return mark;
}

std::vector<std::string> SplitLine(std::string_view line, char delimiter) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back().push_back(c);
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back().push_back('"');
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == delimiter) {
            fields.emplace_back();
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}
