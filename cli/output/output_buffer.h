// A large write buffer in front of a C stream: the output of a million rows
// goes out in a few hundred writes instead of one per field.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/text_sink.h"
#include "precondition.h"
#include "table/utf16_text.h"

class OutputBuffer {
public:
    static constexpr std::size_t kCapacity = std::size_t{1} << 20;

    // Writes to `stream`, which the caller keeps open for the buffer's life;
    // `name` is what an error message calls it. Tests give a small
    // `capacity`, at least as large as any Room() they ask for.
    OutputBuffer(std::FILE* stream, std::string name, std::size_t capacity = kCapacity);
    // Hands the text to `sink` instead, in UTF-8 whatever UseEncoding()
    // says; Flush() finishes the sink.
    OutputBuffer(TextSink& sink, std::string name, std::size_t capacity = kCapacity);

    // Writes the UTF-8 text given from now on in `encoding`.
    void UseEncoding(TextEncoding encoding) {
        if (sink_ == nullptr) encoding_ = encoding;
    }

    // Tell a sink how the delimited text reads, where it comes from and
    // where its records start (text_sink.h); a stream takes the bytes as
    // they are.
    void UseTableLayout(char delimiter, char decimalMark) {
        if (sink_ != nullptr) sink_->UseLayout(delimiter, decimalMark);
    }
    void UseTableColumns(std::size_t width, std::vector<std::size_t> resultFields) {
        if (sink_ != nullptr) sink_->UseColumns(width, std::move(resultFields));
    }
    void UseSourceWorkbook(std::FILE* package, std::string sheetPart, std::string name, bool holdsMacros) {
        if (sink_ != nullptr) sink_->UseSourceWorkbook(package, std::move(sheetPart), std::move(name), holdsMacros);
    }
    void MarkRecord(const RecordMark& mark) {
        if (sink_ != nullptr) marks_.push_back({used_, mark});
    }

    // The usual short text goes in here; a text that does not fit in the
    // room left goes through AppendInParts.
    void Append(std::string_view text) {
        // An empty view may hold a null pointer, which memcpy must not get.
        if (text.empty()) return;
        if (buffer_.size() - used_ < text.size()) return AppendInParts(text);
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void Append(char c) {
        if (used_ == buffer_.size()) WriteBuffered();
        buffer_[used_++] = c;
    }

    // Returns room for `size` characters (at most the capacity) at the end
    // of the buffer; Advance(n) then keeps the first n of them.
    char* Room(std::size_t size) {
        PARVOLENT_EXPECTS(size <= buffer_.size());
        if (buffer_.size() - used_ < size) WriteBuffered();
        return buffer_.data() + used_;
    }
    void Advance(std::size_t written) { used_ += written; }

    // Hands everything buffered to the stream and flushes it, or to the
    // sink and finishes it. Throws FileError when the stream reports a
    // failure.
    void Flush();

    // True once any byte has been handed to the stream, even in a write
    // that failed: the place may then hold part of the output.
    bool HandedAny() const { return handedAny_; }

private:
    void AppendInParts(std::string_view text);
    void WriteBuffered();
    void WriteBytes(const char* bytes, std::size_t size);
    [[noreturn]] void Fail() const;

    std::FILE* stream_ = nullptr;
    TextSink* sink_ = nullptr;
    // The marks of the records in the buffer, each at its first byte.
    std::vector<std::pair<std::size_t, RecordMark>> marks_;
    std::string name_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool handedAny_ = false;
    TextEncoding encoding_ = TextEncoding::kUtf8;
    std::string encoded_;
};
