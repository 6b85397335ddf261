// A table's input as UTF-8 text: the stream's bytes as they are, or
// decoded from UTF-16 when the first bytes show it by a byte-order mark
// or, without one, by the zero bytes of the first line (see
// utf16_text.h). The record reader takes its blocks from here.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "table/utf16_text.h"

class DecodedInput {
public:
    // The first read, for the encoding; most tables tell theirs in it.
    static constexpr std::size_t kFirstReadBytes = 4096;

    // Reads from `stream`, which the caller keeps open for the input's
    // life; `name` is what error messages call it. Reads the first bytes to
    // learn the encoding; throws FileError when reading fails.
    DecodedInput(std::FILE* stream, std::string name);

    TextEncoding encoding() const { return encoding_; }

    // Fills `room` bytes at `to` with the next UTF-8 text, fewer only at the
    // end of the input; returns how many, 0 at the end. Throws FileError
    // when reading fails, and DataError when it reaches a UTF-16 text cut
    // in the middle of a character.
    std::size_t Read(char* to, std::size_t room);

private:
    std::size_t ReadText(char* to, std::size_t room);

    std::FILE* stream_;
    std::string name_;
    TextEncoding encoding_ = TextEncoding::kUtf8;
    // Bytes read but not yet decoded (UTF-16 only), and text decoded (or,
    // as UTF-8, the first read) but not yet handed on.
    std::string undecoded_;
    std::string decoded_;
    std::size_t decodedTaken_ = 0;
    // Line ends decoded so far: a text cut in the middle of a character is
    // reported on its last line, however far the records have been read.
    std::size_t decodedLineEnds_ = 0;
    // The end of the input has been decoded; bytes still undecoded then are
    // a character cut by the end.
    bool decodedToTheEnd_ = false;
};
