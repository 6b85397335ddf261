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
// options (--delimiter, --decimal, --empty-as-zero, --angle-column),
// whether the rest is the file or drives a generator of tables, and for
// the generated table whether its limits are exceeded.
//
// A generated table holds load rows (record_kind.h: a number or a digit in
// four or more load columns) before the header, inside page breaks and
// right after the header and its copies, among notes, blank rows and a
// units row. Every load row is one the converter must convert or refuse:
// a run that succeeds, without allowables or against limits for each key
// that no row exceeds or some do (status 0 or 1), must have written each
// of them with its results, counted each once and checked each once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "loads/allowables.h"
#include "loads/angle_column.h"
#include "loads/loads_settings.h"
#include "loads/output_value_text.h"
#include "loads/table_conversion.h"
#include "loads/table_header.h"
#include "output/output_buffer.h"
#include "table/data_error.h"
#include "table/keyed_table.h"
#include "table/record_reader.h"
#include "table/table_kind.h"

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
    std::size_t rows = 0;
    std::string summary;  // the check's, with allowables
};

Outcome Convert(std::string_view input, const LoadsSettings& options, std::size_t blockSize,
                const Allowables* allowables = nullptr) {
    MemoryStream in(input);
    CollectingStream out;
    TableReport report;
    try {
        RecordReader reader(in.get(), kFileName, blockSize, LoadTableLayout(options));
        OutputBuffer buffer(out.get(), "out.csv", kOutputCapacity);
        report = ConvertTable(reader, options, nullptr, allowables, buffer);
        buffer.Flush();
    } catch (const DataError& error) {
        return {false, error.Text(), 0, ""};
    } catch (const DecimalMarkClash&) {
        // A decimal comma in a comma table is the one command-line error
        // that only the table can show.
        return {false, "the decimal mark is the delimiter", 0, ""};
    }
    return {true, out.Take(), report.convertedRows, report.check ? report.check->Text() : ""};
}

// A message is "fuzz.csv: no header line", "fuzz.csv:LINE: ..." with a
// line of the input, or the refusal of a decimal comma in a comma table.
void CheckMessage(std::string_view input, const std::string& message) {
    const std::string_view prefix = "fuzz.csv:";
    if (message == "fuzz.csv: no header line") return;
    if (message == "the decimal mark is the delimiter") return;
    // A workbook's or an OLE file's bytes are refused as a whole, never
    // read as text.
    if (KindOfStart(input) != TableKind::kText &&
        (message.rfind("fuzz.csv: a workbook or another zip package", 0) == 0 ||
         message.rfind("fuzz.csv: an OLE compound file", 0) == 0)) {
        return;
    }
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
void CheckConvertsToItself(const std::string& output, const LoadsSettings& options) {
    const Outcome again = Convert(output, options, output.size() + 1);
    if (!again.converted || again.text != output) {
        std::fprintf(stderr, "output:\n%.2000s\nconverted again: %s\n%.2000s\n", output.c_str(),
                     again.converted ? "converted" : "failed", again.text.c_str());
        std::abort();
    }
}

// The bytes that drive the generator, 0 once they run out.
class Choices {
public:
    explicit Choices(std::string_view bytes) : bytes_(bytes) {}
    unsigned Next(unsigned count) {
        const unsigned byte = at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_]) : 0;
        ++at_;
        return byte % count;
    }
    bool Left() const { return at_ < bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// A table built from `choices` for `options`, and the load rows in it.
struct GeneratedTable {
    std::string text;
    std::vector<std::string> loadRows;  // each as written, without its line end
};

// Whether a generated cell holds a digit: an ASCII one, or the full-width
// five of kCells.
bool HasDigit(const std::string& cell) {
    return cell.find_first_of("0123456789") != std::string::npos || cell == "\xEF\xBC\x95";
}

class TableGenerator {
public:
    TableGenerator(const LoadsSettings& options, std::string_view bytes) : options_(options), choices_(bytes) {
        delimiter_ = options.delimiter.value_or(',');
        const std::array<std::string, 6> names = LoadColumnNames(options);
        std::vector<std::string> header = {"Node"};
        header.insert(header.end(), names.begin(), names.end());
        header.emplace_back(AngleColumnName(options.angleColumn));
        header_ = Join(header);
    }

    GeneratedTable Generate() {
        const bool titled = choices_.Next(2) == 0;
        unitsRow_ = choices_.Next(3) == 0;
        if (titled) Line("Loads");
        for (unsigned n = choices_.Next(4); n > 0; --n) LoadRowOrNote();
        Header();
        for (int pieces = 0; pieces < 24 && choices_.Left(); ++pieces) {
            switch (choices_.Next(5)) {
            case 0:
            case 1:
                LoadRow();
                break;
            case 2:
                Line(Join({"", "", ""}));  // a blank row
                break;
            default:
                // A page break: a form feed, or the title again, its lines,
                // and the header repeated.
                Line(std::string(!titled || choices_.Next(2) == 0 ? "\f" : "") + (titled ? "Loads" : ""));
                for (unsigned n = choices_.Next(3); n > 0; --n) LoadRowOrNote();
                Header();
                break;
            }
        }
        return std::move(table_);
    }

private:
    void Line(const std::string& text) { table_.text += text + "\n"; }
    // The header, its units row when the table has one (on a later page
    // sometimes another one), and a load row
    // right after them or not: one of numbers and refused texts, or one
    // that a spreadsheet fills with its error values, dashes or full-width
    // digits, which is no units row either.
    void Header() {
        Line(header_);
        // A page's units row other than the first one's stops the run.
        const bool otherUnits = unitsRow_ && std::exchange(headerWritten_, true) && choices_.Next(4) == 0;
        if (otherUnits) Line(Join({"", "kN", "kN", "kN", "kN.m", "kN.m", "kN.m", "deg"}));
        if (unitsRow_ && !otherUnits) Line(Join({"", "N", "N", "N", "N.m", "N.m", "N.m", "deg"}));
        switch (choices_.Next(3)) {
        case 0:
            LoadRow();
            break;
        case 1: {
            static constexpr std::array<const char*, 4> kCells = {"#N/A", "-", "\xEF\xBC\x95", "#VALUE!"};
            std::vector<std::string> fields = {"L" + std::to_string(table_.loadRows.size())};
            for (int c = 0; c < 6; ++c) fields.emplace_back(kCells[choices_.Next(kCells.size())]);
            fields.emplace_back("30");
            Row(fields);
            break;
        }
        default:
            break;
        }
    }
    void Row(const std::vector<std::string>& fields) {
        const std::string text = Join(fields);
        table_.loadRows.push_back(text);
        Line(text);
    }
    std::string Join(const std::vector<std::string>& fields) const {
        std::string text;
        for (std::size_t f = 0; f < fields.size(); ++f) text += (f == 0 ? "" : std::string(1, delimiter_)) + fields[f];
        return text;
    }
    // Before the header and in a page break, where a load row stops the
    // run: a note mostly.
    void LoadRowOrNote() {
        if (choices_.Next(4) == 0) {
            LoadRow();
        } else {
            Line(Join({"note", "x"}));
        }
    }
    // A load row: its loads numbers (or blank with --empty-as-zero), or
    // one time in four any of kCells, texts that the row reader refuses
    // among them; four of them at least with a digit.
    void LoadRow() {
        static constexpr std::array<const char*, 8> kCells = {"-12",  "7", "3e2",    "",
                                                              "#N/A", "-", "1500 N", "\xEF\xBC\x95"};
        const bool readable = choices_.Next(4) != 0;
        const unsigned cells = !readable ? static_cast<unsigned>(kCells.size()) : options_.emptyAsZero ? 4 : 3;
        std::vector<std::string> fields = {"L" + std::to_string(table_.loadRows.size())};
        for (int c = 0; c < 6; ++c) fields.emplace_back(kCells[choices_.Next(cells)]);
        for (std::size_t f = 1; f <= 6 && DigitCells(fields) < 4; ++f) {
            if (!HasDigit(fields[f])) fields[f] = "5";
        }
        fields.emplace_back(options_.angle && choices_.Next(2) == 0 ? "" : "30");
        Row(fields);
    }
    static int DigitCells(const std::vector<std::string>& fields) {
        int count = 0;
        for (std::size_t f = 1; f <= 6; ++f) count += HasDigit(fields[f]) ? 1 : 0;
        return count;
    }

    const LoadsSettings& options_;
    Choices choices_;
    char delimiter_ = ',';
    std::string header_;
    bool unitsRow_ = false;
    bool headerWritten_ = false;
    GeneratedTable table_;
};

// Each load row of `table` is in `outcome`'s output with its results after
// it, a line that starts with the row and a delimiter, and counted once;
// with allowables, checked once.
void CheckEveryLoadRowConverted(const GeneratedTable& table, const Outcome& outcome, char delimiter, bool checked) {
    const std::string& output = outcome.text;
    const std::size_t count = table.loadRows.size();
    const std::string summary = std::to_string(count) + (count == 1 ? " row" : " rows") + " checked, ";
    if (outcome.rows != count || (checked && outcome.summary.compare(0, summary.size(), summary) != 0)) {
        std::fprintf(stderr, "%zu load rows, %zu converted, summary \"%s\"\ninput:\n%.4000s\n", count, outcome.rows,
                     outcome.summary.c_str(), table.text.c_str());
        std::abort();
    }
    for (const std::string& row : table.loadRows) {
        const std::string converted = row + delimiter;
        bool found = false;
        for (std::size_t at = 0; at <= output.size() && !found;) {
            found = output.compare(at, converted.size(), converted) == 0;
            const std::size_t end = output.find('\n', at);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        if (!found) {
            std::fprintf(stderr, "load row not converted: %s\ninput:\n%.4000s\noutput:\n%.4000s\n", row.c_str(),
                         table.text.c_str(), output.c_str());
            std::abort();
        }
    }
}

// Allowables for each key of `table`'s load rows, all Fx limits `limit`.
Allowables AllowablesFor(const GeneratedTable& table, const LoadsSettings& options, const char* limit) {
    const char delimiter = options.decimalMark == ',' ? ';' : ',';
    std::string text = std::string("Node") + delimiter + "Fx\n";
    for (std::size_t k = 0; k < table.loadRows.size(); ++k) {
        text += "L" + std::to_string(k) + delimiter + limit + "\n";
    }
    MemoryStream in(text);
    KeyedTable keyed(in.get(), "limits.csv", "", options.decimalMark, Allowables::HeaderTest(options.angleColumn));
    return Allowables(keyed, AngleColumnName(options.angleColumn));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t choice = data[0];
    const std::uint8_t tableChoice = data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    LoadsSettings options;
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

    const bool generated = (tableChoice & 64) != 0;
    GeneratedTable table;
    if (generated) table = TableGenerator(options, bytes).Generate();
    const std::string_view input = generated ? std::string_view(table.text) : bytes;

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
        if (generated) CheckEveryLoadRowConverted(table, whole, options.delimiter.value_or(','), false);
    } else {
        CheckMessage(input, whole.text);
    }
    // Checked against limits that some rows exceed or none does (status 1
    // or 0), every load row is converted and checked, or the run stops.
    if (generated && !table.loadRows.empty()) {
        const Allowables allowables = AllowablesFor(table, options, (tableChoice & 128) ? "1" : "1e300");
        const Outcome checked = Convert(input, options, input.size() + 1, &allowables);
        if (checked.converted) {
            CheckEveryLoadRowConverted(table, checked, options.delimiter.value_or(','), true);
        } else {
            CheckMessage(input, checked.text);
        }
    }
    return 0;
}
