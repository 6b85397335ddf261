#include "record_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "converter_error.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

RecordReader::RecordReader(std::FILE* stream, std::string name, std::size_t blockSize)
    : stream_(stream), name_(std::move(name)), buffer_(blockSize > 0 ? blockSize : 1) {
    DetectLayout();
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
    const std::size_t count = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, stream_);
    if (count == 0) {
        if (std::ferror(stream_)) throw ConverterError(ExitStatus::kIoError, name_ + ": cannot read");
        atEnd_ = true;
        return false;
    }
    end_ += count;
    return true;
}

void RecordReader::DetectLayout() {
    // Find the first non-empty line; offsets count from begin_, which a
    // Fill() may move.
    std::size_t lineStart = 0;
    std::size_t lineNumber = 1;
    for (;;) {
        const char* data = buffer_.data() + begin_;
        const std::size_t size = end_ - begin_;
        const void* newline = std::memchr(data + lineStart, '\n', size - lineStart);
        if (newline == nullptr && !atEnd_) {
            Fill();
            continue;
        }
        const std::size_t lineEnd = newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - data) : size;
        // A line ends in LF after any number of CRs: CR LF, or CR CR LF from
        // a CRLF file written out again in text mode. CRs at the very end of
        // the input end its last line.
        std::string_view line(data + lineStart, lineEnd - lineStart);
        const std::size_t lengthWithCrs = line.size();
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool endsInCr = line.size() != lengthWithCrs;
        if (line.empty() && newline != nullptr) {
            lineStart = lineEnd + 1;
            ++lineNumber;
            continue;
        }
        // A byte-order mark before the header, also after blank lines (files
        // joined end to end): left in place, it would move to the start of
        // the output, where it is a mark, and the header would read
        // differently there. The blank lines before it are dropped anyway.
        if (!hasByteOrderMark_ && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            hasByteOrderMark_ = true;
            begin_ += lineStart + kByteOrderMark.size();
            line_ = lineNumber;
            lineStart = 0;
            continue;
        }
        // Old Mac files end their lines in CR alone: the whole file would
        // read as one header line, its rows as further columns, and a run
        // could succeed with no rows at all.
        if (line.find('\r') != std::string_view::npos) {
            Fail(lineNumber, "lines end in CR alone; use LF or CRLF line ends");
        }
        delimiter_ = line.find('\t') != std::string_view::npos ? '\t' : ',';
        usesCrLf_ = endsInCr && newline != nullptr;
        return;
    }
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
            record.fields.push_back({std::string_view(fieldStart, static_cast<std::size_t>(p - fieldStart)), true});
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
            Fail(line_ + newlines, "field " + std::to_string(record.fields.size()) +
                                       ": text after the closing quote");
        }

        // An unquoted field runs to the delimiter or the line end.
        while (p < end && *p != delimiter_ && *p != '\n') ++p;
        if (p == end && !atEnd_) return Scan::kNeedMore;
        if (p < end && *p == delimiter_) {
            record.fields.push_back({std::string_view(fieldStart, static_cast<std::size_t>(p - fieldStart)), false});
            ++p;
            continue;
        }
        const bool newline = p < end;
        const char* fieldEnd = p;
        while (fieldEnd > fieldStart && fieldEnd[-1] == '\r') --fieldEnd;
        record.fields.push_back({std::string_view(fieldStart, static_cast<std::size_t>(fieldEnd - fieldStart)), false});
        return finish(fieldEnd, static_cast<std::size_t>(p - fieldEnd) + (newline ? 1 : 0));
    }
}

std::size_t RecordReader::LineOf(const Record& record, const Field& field) const {
    const std::string_view before(record.raw.data(), static_cast<std::size_t>(field.raw.data() - record.raw.data()));
    return record.line + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

void RecordReader::RequireWidth(const Record& record, std::size_t width) const {
    const std::size_t size = record.fields.size();
    if (size == width) return;
    Fail(record.line, std::to_string(size) + (size == 1 ? " field" : " fields") + " where the header has " +
                          std::to_string(width));
}

void RecordReader::Fail(std::size_t line, const std::string& message) const {
    throw ConverterError(ExitStatus::kData, name_ + ":" + std::to_string(line) + ": " + message);
}

std::string_view FieldText(const Field& field, std::string& scratch) {
    if (!field.quoted) return field.raw;
    const std::string_view inner = field.raw.substr(1, field.raw.size() - 2);
    if (inner.find('"') == std::string_view::npos) return inner;
    scratch.clear();
    for (std::size_t i = 0; i < inner.size(); ++i) {
        scratch.push_back(inner[i]);
        if (inner[i] == '"') ++i;  // the second quote of a pair
    }
    return scratch;
}
