#include "table/decoded_input.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "system/file_error.h"
#include "table/data_error.h"
#include "table/table_kind.h"

DecodedInput::DecodedInput(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {
    // The first bytes tell UTF-16 from UTF-8, by a mark or by the zero
    // bytes of the first line; they are read apart from the blocks, so that
    // the block size cannot change the outcome. As UTF-8 they are the first
    // bytes handed to the buffer, as UTF-16 the first to decode.
    // A read that doubles each time keeps a long first line linear.
    std::string start;
    std::optional<TextEncoding> encoding;
    for (std::size_t more = kFirstReadBytes; !encoding; more *= 2) {
        const std::size_t before = start.size();
        start.resize(before + more);
        std::size_t count = 0;
        while (count < more) {
            const std::size_t got = std::fread(start.data() + before + count, 1, more - count, stream_);
            if (got == 0) break;
            count += got;
        }
        if (std::ferror(stream_)) throw FileError(FileFailure::kReadWrite, name_ + ": cannot read");
        start.resize(before + count);
        const bool atEnd = count < more;
        encoding = EncodingOfStart(start);
        if (encoding == TextEncoding::kUtf8) encoding = EncodingOfFirstLine(start, atEnd);
    }
    // A workbook that reaches the text reader comes from a pipe, which
    // cannot seek as its container needs: holding it whole would make its
    // size the program's memory, so it is refused, never read as text.
    const TableKind kind = KindOfStart(start);
    if (kind == TableKind::kZip) {
        throw DataError(name_, 0,
                        "a workbook or another zip package, which is read from a named file only; give it by its "
                        "file name");
    }
    if (kind == TableKind::kCompoundFile) {
        throw DataError(name_, 0,
                        "an OLE compound file (a password-protected workbook or an old .xls), not text; save it as "
                        ".xlsx or CSV and give it by its file name");
    }
    encoding_ = *encoding;
    (encoding_ == TextEncoding::kUtf8 ? decoded_ : undecoded_) = std::move(start);
}

std::size_t DecodedInput::Read(char* to, std::size_t room) {
    const std::size_t count = ReadText(to, room);
    if (count == 0 && std::ferror(stream_)) throw FileError(FileFailure::kReadWrite, name_ + ": cannot read");
    return count;
}

std::size_t DecodedInput::ReadText(char* to, std::size_t room) {
    // Fills the room as fread does: a record longer than the buffer is
    // scanned again after each read, so reads of a few kilobytes each would
    // make a long UTF-16 field cost time in the square of its length.
    std::size_t filled = 0;
    while (filled < room) {
        if (decodedTaken_ < decoded_.size()) {
            const std::size_t count = std::min(room - filled, decoded_.size() - decodedTaken_);
            std::memcpy(to + filled, decoded_.data() + decodedTaken_, count);
            decodedTaken_ += count;
            filled += count;
            continue;
        }
        decoded_.clear();
        decodedTaken_ = 0;
        if (encoding_ == TextEncoding::kUtf8) return filled + std::fread(to + filled, 1, room - filled, stream_);

        char chunk[1 << 16];
        const std::size_t count = std::fread(chunk, 1, sizeof chunk, stream_);
        if (count == 0) {
            if (undecoded_.empty() || std::ferror(stream_)) break;
            if (!decodedToTheEnd_) {
                undecoded_.erase(0, DecodeUtf16(undecoded_, encoding_, decoded_, true));
                decodedLineEnds_ += static_cast<std::size_t>(std::count(decoded_.begin(), decoded_.end(), '\n'));
                decodedToTheEnd_ = true;
                continue;
            }
            // A cut character is refused only once the records reach it, so
            // that an error in an earlier record is the one reported, as it
            // is when the input comes in small pieces.
            if (filled != 0) break;
            throw DataError(name_, 1 + decodedLineEnds_, "the UTF-16 text ends in the middle of a character");
        }
        undecoded_.append(chunk, count);
        undecoded_.erase(0, DecodeUtf16(undecoded_, encoding_, decoded_));
        decodedLineEnds_ += static_cast<std::size_t>(std::count(decoded_.begin(), decoded_.end(), '\n'));
    }
    return filled;
}
