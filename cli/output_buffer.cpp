/*
 * Collects output bytes in a fixed block and hands them to a C stream in large pieces. Text
 * arrives by copying through Append, or is written in place in the space Room returns. Flush must
 * follow the last write, since bytes still in the block are otherwise not yet in the stream.
 */
#include "output_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "converter_error.h"
#include "system_reason.h"

OutputBuffer::OutputBuffer(std::FILE* stream, std::string name, std::size_t capacity)
    : stream_(stream), name_(std::move(name)), buffer_(capacity) {}

// Text longer than the free space goes in pieces: with a capacity of 8 and 6 bytes held, 5 new
// bytes are split into 2, a write of the full block, then 3. A capacity of zero would leave no
// room for progress.
void OutputBuffer::Append(std::string_view text) {
    while (!text.empty()) {
        if (used_ == buffer_.size()) WriteBuffered();
        const std::size_t part = std::min(text.size(), buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, text.data(), part);
        used_ += part;
        text.remove_prefix(part);
    }
}

void OutputBuffer::Append(char c) {
    if (used_ == buffer_.size()) WriteBuffered();
    buffer_[used_++] = c;
}

// The space returned is contiguous, so `size` must not exceed the capacity; writing out the block
// can free no more than that.
char* OutputBuffer::Room(std::size_t size) {
    if (buffer_.size() - used_ < size) WriteBuffered();
    return buffer_.data() + used_;
}

void OutputBuffer::Flush() {
    WriteBuffered();
    if (std::fflush(stream_) != 0) Fail();
}

void OutputBuffer::Fail() const {
    throw ConverterError(ExitStatus::kIoError, name_ + ": cannot write: " + SystemReason(errno));
}

void OutputBuffer::WriteBuffered() {
    if (used_ != 0 && std::fwrite(buffer_.data(), 1, used_, stream_) != used_) {
        // Emptied before the throw, so a later Flush does not send the same bytes again.
        used_ = 0;
        Fail();
    }
    used_ = 0;
}
