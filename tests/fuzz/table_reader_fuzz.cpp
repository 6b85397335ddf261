// The converter's table reading and conversion on any bytes. A run must end
// in a clear data error, naming the file and a line that exists, or in a
// table that converts to itself: its result columns are written in place, so
// a second run on the output gives the same bytes. Never a crash, a hang or
// any other exception.
//
// The reader finds records in large blocks; here every input is converted
// twice, once with a block that holds it whole and once with a block of 1
// to 16 bytes, so that records, quotes and line ends straddle block boundaries.
// Both runs must give the same bytes or the same message.
//
// The first byte chooses the options (direction, digits, resultants,
// whether --angle is given) and the small block size, the second the table
// options (--delimiter, --decimal, --empty-as-zero, --angle-column); the rest
// is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "loads/conversion_settings.h"
#include "loads/table_conversion.h"
#include "loads/table_header.h"
#include "loads/value_text.h"
#include "table/data_error.h"
#include "table/output_buffer.h"
#include "table/record_reader.h"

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

Outcome Convert(std::string_view input, const ConversionSettings& options, std::size_t blockSize) {
    MemoryStream in(input);
    CollectingStream out;
    try {
        RecordReader reader(in.get(), kFileName, blockSize, LoadTableLayout(options));
        OutputBuffer buffer(out.get(), "out.csv", kOutputCapacity);
        ConvertTable(reader, options, nullptr, nullptr, buffer);
        buffer.Flush();
    } catch (const DataError& error) {
        return {false, error.Text()};
    } catch (const DecimalMarkClash&) {
        // A decimal comma in a comma table is the one command-line error
        // that only the table can show.
        return {false, "the decimal mark is the delimiter"};
    }
    return {true, out.Take()};
}

// A message is "fuzz.csv: no header line", "fuzz.csv:LINE: ..." with a
// line of the input, or the refusal of a decimal comma in a comma table.
void CheckMessage(std::string_view input, const std::string& message) {
    const std::string_view prefix = "fuzz.csv:";
    if (message == "fuzz.csv: no header line") return;
    if (message == "the decimal mark is the delimiter") return;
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

// The output converted again gives itself: the results take the place of
// the results already there, and everything else passes through.
void CheckConvertsToItself(const std::string& output, const ConversionSettings& options) {
    const Outcome again = Convert(output, options, output.size() + 1);
    if (!again.converted || again.text != output) {
        std::fprintf(stderr, "output:\n%.2000s\nconverted again: %s\n%.2000s\n", output.c_str(),
                     again.converted ? "converted" : "failed", again.text.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t choice = data[0];
    const std::uint8_t tableChoice = data[1];
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    ConversionSettings options;
    options.direction = (choice & 1) ? RotationDirection::kLocalToGlobal : RotationDirection::kGlobalToLocal;
    options.digits = (choice & 2) ? DigitStyle::kShortest : DigitStyle::kOneDecimal;
    options.resultants = (choice & 4) != 0;
    if (choice & 8) options.angle = 30.0;
    static constexpr char kDelimiters[] = {0, ';', '\t', ','};
    if (kDelimiters[tableChoice & 3] != 0) options.delimiter = kDelimiters[tableChoice & 3];
    static constexpr char kMarks[] = {0, '.', ',', 0};
    if (kMarks[(tableChoice >> 2) & 3] != 0) options.decimalMark = kMarks[(tableChoice >> 2) & 3];
    options.emptyAsZero = (tableChoice & 16) != 0;
    if (tableChoice & 32) options.angleColumn = "Orientation";
    if (options.delimiter && options.delimiter == options.decimalMark) return 0;  // refused by the command line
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
        CheckConvertsToItself(whole.text, options);
    } else {
        CheckMessage(input, whole.text);
    }
    return 0;
}
