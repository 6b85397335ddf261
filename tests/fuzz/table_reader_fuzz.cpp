// The converter's table reading and conversion on any bytes. A run must end
// in a clear data error, naming the file and a line that exists, or in a
// well-formed table: one output record per input record, each with the
// input's fields and the added ones. Never a crash, a hang or any other
// exception.
//
// The reader finds records in large blocks; here every input is converted
// twice, once with a block that holds it whole and once with a block of 1
// to 16 bytes, so that records, quotes and line ends straddle block boundaries.
// Both runs must give the same bytes or the same message.
//
// The first byte chooses the options (direction, digits, resultants,
// whether --angle is given) and the small block size; the rest is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "converter_error.h"
#include "converter_options.h"
#include "output_buffer.h"
#include "record_reader.h"
#include "table_conversion.h"
#include "value_text.h"

namespace {

constexpr char kFileName[] = "fuzz.csv";

// Room for one result text and little more, so that the output, too, is
// written in many pieces.
constexpr std::size_t kOutputCapacity = kValueTextCapacity + 16;

// A read-only C stream over bytes in memory; unlike fmemopen, it takes an
// empty input too.
class MemoryStream {
public:
    explicit MemoryStream(std::string_view bytes) : bytes_(bytes) {
        cookie_io_functions_t functions{};
        functions.read = &MemoryStream::Read;
        stream_ = fopencookie(this, "r", functions);
        if (stream_ == nullptr) std::abort();
    }
    ~MemoryStream() { std::fclose(stream_); }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    std::FILE* get() const { return stream_; }

private:
    static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
        auto* self = static_cast<MemoryStream*>(cookie);
        const std::size_t count = std::min(size, self->bytes_.size() - self->position_);
        std::memcpy(buffer, self->bytes_.data() + self->position_, count);
        self->position_ += count;
        return static_cast<ssize_t>(count);
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    std::FILE* stream_;
};

// A write-only C stream that collects what is written.
class CollectingStream {
public:
    CollectingStream() : stream_(open_memstream(&data_, &size_)) {
        if (stream_ == nullptr) std::abort();
    }
    ~CollectingStream() {
        if (stream_ != nullptr) std::fclose(stream_);
        std::free(data_);
    }
    CollectingStream(const CollectingStream&) = delete;
    CollectingStream& operator=(const CollectingStream&) = delete;

    std::FILE* get() const { return stream_; }

    std::string Take() {
        std::fclose(stream_);
        stream_ = nullptr;
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

struct Outcome {
    bool converted = false;
    std::string text;  // the output table, or the error message
};

Outcome Convert(std::string_view input, const ConverterOptions& options, std::size_t blockSize) {
    MemoryStream in(input);
    CollectingStream out;
    try {
        RecordReader reader(in.get(), kFileName, blockSize);
        OutputBuffer buffer(out.get(), "out.csv", kOutputCapacity);
        ConvertTable(reader, options, nullptr, nullptr, buffer);
        buffer.Flush();
    } catch (const ConverterError& error) {
        if (error.status() != ExitStatus::kData) {
            std::fprintf(stderr, "status %d: %s\n", static_cast<int>(error.status()), error.message().c_str());
            std::abort();
        }
        return {false, error.message()};
    }
    return {true, out.Take()};
}

std::size_t CountRecords(std::string_view table, std::size_t* width) {
    MemoryStream in(table);
    RecordReader reader(in.get(), kFileName, table.size() + 1);
    Record record;
    std::size_t count = 0;
    while (reader.Next(record)) {
        if (count == 0) *width = record.fields.size();
        ++count;
    }
    return count;
}

// A message is "fuzz.csv: no header line" or "fuzz.csv:LINE: ..." with a
// line of the input.
void CheckMessage(std::string_view input, const std::string& message) {
    const std::string_view prefix = "fuzz.csv:";
    if (message == "fuzz.csv: no header line") return;
    if (message.compare(0, prefix.size(), prefix) != 0) std::abort();
    const char* digits = message.c_str() + prefix.size();
    char* end = nullptr;
    const unsigned long line = std::strtoul(digits, &end, 10);
    const std::size_t lines = 1 + static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    if (end == digits || std::strncmp(end, ": ", 2) != 0 || end[2] == '\0' || line == 0 || line > lines) {
        std::fprintf(stderr, "message \"%s\" for an input of %zu lines\n", message.c_str(), lines);
        std::abort();
    }
}

// The output has the input's records, each widened by the added columns.
void CheckTable(std::string_view input, const std::string& output, const ConverterOptions& options) {
    std::size_t inputWidth = 0, outputWidth = 0;
    const std::size_t inputRecords = CountRecords(input, &inputWidth);
    const std::size_t outputRecords = CountRecords(output, &outputWidth);
    const std::size_t added = options.resultants ? 8 : 6;
    if (outputRecords != inputRecords || outputWidth != inputWidth + added) {
        std::fprintf(stderr, "%zu records of %zu fields in, %zu of %zu out\n", inputRecords, inputWidth,
                     outputRecords, outputWidth);
        std::abort();
    }
    // Every record has the header's width: a wider or narrower one would
    // have been refused, and the reader counts them all the same way.
    MemoryStream in(output);
    RecordReader reader(in.get(), kFileName, output.size() + 1);
    Record record;
    while (reader.Next(record)) {
        if (record.fields.size() != outputWidth) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    ConverterOptions options;
    options.tablePath = kFileName;
    options.direction = (choice & 1) ? RotationDirection::kLocalToGlobal : RotationDirection::kGlobalToLocal;
    options.digits = (choice & 2) ? DigitStyle::kShortest : DigitStyle::kOneDecimal;
    options.resultants = (choice & 4) != 0;
    if (choice & 8) options.angle = 30.0;
    const std::size_t smallBlock = 1 + (choice >> 4);

    // A block larger than the input holds it whole, as the normal block
    // holds any input here, without clearing a megabyte per run.
    const Outcome whole = Convert(input, options, input.size() + 1);
    const Outcome pieces = Convert(input, options, smallBlock);
    if (whole.converted != pieces.converted || whole.text != pieces.text) {
        std::fprintf(stderr, "block of %zu bytes: %s\n%.2000s\nnormal block: %s\n%.2000s\n", smallBlock,
                     pieces.converted ? "converted" : "failed", pieces.text.c_str(),
                     whole.converted ? "converted" : "failed", whole.text.c_str());
        std::abort();
    }
    if (whole.converted) {
        CheckTable(input, whole.text, options);
    } else {
        CheckMessage(input, whole.text);
    }
    return 0;
}
