#include "output/output_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "system/file_error.h"
#include "system/system_reason.h"

OutputBuffer::OutputBuffer(std::FILE* stream, std::string name, std::size_t capacity)
    : stream_(stream), name_(std::move(name)), buffer_(capacity) {}

OutputBuffer::OutputBuffer(TextSink& sink, std::string name, std::size_t capacity)
    : sink_(&sink), name_(std::move(name)), buffer_(capacity) {}

void OutputBuffer::AppendInParts(std::string_view text) {
    while (!text.empty()) {
        if (used_ == buffer_.size()) WriteBuffered();
        const std::size_t part = std::min(text.size(), buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, text.data(), part);
        used_ += part;
        text.remove_prefix(part);
    }
}

void OutputBuffer::Flush() {
    WriteBuffered();
    if (used_ != 0) {
        // A UTF-8 sequence cut short for good: what a decoder makes of it.
        encoded_.clear();
        for (std::size_t i = 0; i < used_; ++i) EncodeUtf16("\xFF", encoding_, encoded_);
        used_ = 0;
        WriteBytes(encoded_.data(), encoded_.size());
    }
    if (sink_ != nullptr) return sink_->Finish();
    if (std::fflush(stream_) != 0) Fail();
}

void OutputBuffer::Fail() const {
    throw FileError(FileFailure::kReadWrite, name_ + ": cannot write: " + SystemReason(errno));
}

void OutputBuffer::WriteBuffered() {
    if (sink_ != nullptr) {
        std::size_t handed = 0;
        for (const auto& [at, mark] : marks_) {
            WriteBytes(buffer_.data() + handed, at - handed);
            sink_->MarkRecord(mark);
            handed = at;
        }
        marks_.clear();
        const std::size_t used = used_;
        used_ = 0;
        WriteBytes(buffer_.data() + handed, used - handed);
        return;
    }
    if (encoding_ == TextEncoding::kUtf8) {
        const std::size_t used = used_;
        used_ = 0;
        WriteBytes(buffer_.data(), used);
        return;
    }
    // A character cut at the end of the buffer waits for its other bytes.
    encoded_.clear();
    const std::size_t taken = EncodeUtf16(std::string_view(buffer_.data(), used_), encoding_, encoded_);
    std::memmove(buffer_.data(), buffer_.data() + taken, used_ - taken);
    used_ -= taken;
    WriteBytes(encoded_.data(), encoded_.size());
}

void OutputBuffer::WriteBytes(const char* bytes, std::size_t size) {
    if (size == 0) return;
    handedAny_ = true;
    if (sink_ != nullptr) return sink_->Take(std::string_view(bytes, size));
    if (std::fwrite(bytes, 1, size, stream_) != size) Fail();
}
