// The workbook writer: which fields become numbers and with what format,
// its ZIP container (read back by the workbook reader, ZIP64's end records
// included) and the delimited text made into a sheet whatever the cuts
// between the buffer's hand-overs, read back as the same records.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/number_cell.h"
#include "output/workbook_writer.h"
#include "output/zip_writer.h"
#include "system/file_error.h"
#include "table/workbook_source.h"
#include "table/zip_archive.h"

namespace {

struct NumberCase {
    const char* text;
    char mark;
    const char* value;  // nullptr: the field stays text
    const char* format;
};

// One line per shape; the formats show as many decimals as the text, at
// most 15 significant digits.
const NumberCase kNumberCases[] = {
    {"12.3", '.', "12.3", "0.0"},
    {"-634.0", '.', "-634.0", "0.0"},
    {"-0.0", '.', "-0.0", "0.0"},
    {"0", '.', "0", "0"},
    {"1000", '.', "1000", "0"},
    {"-2000", '.', "-2000", "0"},
    {"12.50", '.', "12.50", "0.00"},
    {"0.05", '.', "0.05", "0.00"},
    {"12,5", ',', "12.5", "0.0"},
    {"-0,25", ',', "-0.25", "0.00"},
    {"0.1", '.', "0.1", "0.0"},
    {"0.30000000000000004", '.', "0.30000000000000004", "0.000000000000000"},
    {"123.45678901234567", '.', "123.45678901234567", "0.000000000000"},
    {"9007199254740993", '.', nullptr, nullptr},  // 2^53 + 1: the double is ...992
    {"12345678901234567", '.', nullptr, nullptr},
    {"123456789012345678", '.', nullptr, nullptr},
    {"1.5e-07", '.', "1.5e-07", "0.0E+00"},
    {"1e+22", '.', "1e+22", "0E+00"},
    {"1e3", '.', "1e3", "0E+00"},
    {"6.02E23", '.', "6.02E23", "0.00E+00"},
    {"-2.5e-3", '.', "-2.5e-3", "0.0E+00"},
    {"12.5e3", '.', nullptr, nullptr},  // a mantissa of more than one digit
    {"0e5", '.', nullptr, nullptr},
    {"1e400", '.', nullptr, nullptr},
    {"1e-400", '.', nullptr, nullptr},
    {"007", '.', nullptr, nullptr},
    {"00", '.', nullptr, nullptr},
    {"+5", '.', nullptr, nullptr},
    {".5", '.', nullptr, nullptr},
    {"5.", '.', nullptr, nullptr},
    {"-", '.', nullptr, nullptr},
    {"", '.', nullptr, nullptr},
    {" 1", '.', nullptr, nullptr},
    {"1 ", '.', nullptr, nullptr},
    {"1,234", '.', nullptr, nullptr},
    {"12.3", ',', nullptr, nullptr},
    {"inf", '.', nullptr, nullptr},
    {"nan", '.', nullptr, nullptr},
    {"0x10", '.', nullptr, nullptr},
    {"N10", '.', nullptr, nullptr},
};

TEST(NumberCell, TakesTheNumbersWhoseDigitsADoubleHolds) {
    for (const NumberCase& c : kNumberCases) {
        const std::optional<NumberCell> cell = NumberCellOf(c.text, c.mark);
        if (c.value == nullptr) {
            EXPECT_FALSE(cell) << c.text << " became " << cell->value;
            continue;
        }
        ASSERT_TRUE(cell) << c.text;
        EXPECT_EQ(cell->value, c.value) << c.text;
        EXPECT_EQ(cell->format, c.format) << c.text;
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File TemporaryFile() {
    File file(std::tmpfile());
    EXPECT_NE(file, nullptr);
    return file;
}

std::uint64_t EndOf(std::FILE* file) {
    std::fseek(file, 0, SEEK_END);
    return static_cast<std::uint64_t>(std::ftell(file));
}

TEST(ZipWriter, WritesEntriesTheReaderReadsBack) {
    const File file = TemporaryFile();
    std::string streamed;
    for (int i = 0; i < 20000; ++i) streamed += "<row r=\"" + std::to_string(i) + "\"/>";
    {
        ZipWriter zip(file.get(), "test.zip");
        zip.Add("a.xml", "<a/>");
        zip.Add("empty", "");
        zip.Begin("streamed.xml");
        // In pieces of every size up to 97 bytes, cut anywhere.
        for (std::size_t at = 0, piece = 1; at < streamed.size(); at += piece, piece = piece % 97 + 1) {
            zip.Write(std::string_view(streamed).substr(at, piece));
        }
        zip.End();
        zip.Finish();
    }
    std::fflush(file.get());
    const ZipArchive archive(file.get());
    ASSERT_EQ(archive.entries().size(), 3u);
    EXPECT_EQ(archive.entries()[0].name, "a.xml");
    EXPECT_EQ(ReadWholeEntry(archive, *archive.Find("a.xml"), 100), "<a/>");
    EXPECT_EQ(ReadWholeEntry(archive, *archive.Find("empty"), 100), "");
    EXPECT_EQ(ReadWholeEntry(archive, *archive.Find("streamed.xml"), streamed.size()), streamed);
    // Deflated, not stored: the rows repeat themselves.
    EXPECT_LT(archive.Find("streamed.xml")->compressedSize, streamed.size() / 4);
}

TEST(ZipWriter, GivesMoreThan65535EntriesTheZip64EndRecords) {
    const File file = TemporaryFile();
    constexpr std::size_t kEntries = 65536;
    {
        ZipWriter zip(file.get(), "test.zip");
        for (std::size_t i = 0; i < kEntries; ++i) zip.Add(std::to_string(i), std::to_string(i * 7));
        zip.Finish();
    }
    std::fflush(file.get());
    const std::uint64_t size = EndOf(file.get());
    // The classic end record holds the marker, which sends the reader to
    // the ZIP64 record: 22 bytes of it after a 56-byte record and a 20-byte
    // locator.
    std::vector<unsigned char> tail(22 + 20 + 56);
    std::fseek(file.get(), static_cast<long>(size - tail.size()), SEEK_SET);
    ASSERT_EQ(std::fread(tail.data(), 1, tail.size(), file.get()), tail.size());
    EXPECT_EQ(tail[0], 0x50);
    EXPECT_EQ(tail[1], 0x4b);
    EXPECT_EQ(tail[2], 0x06);
    EXPECT_EQ(tail[3], 0x06);
    EXPECT_EQ(tail[56 + 20 + 8], 0xFF);
    EXPECT_EQ(tail[56 + 20 + 9], 0xFF);
    const ZipArchive archive(file.get());
    ASSERT_EQ(archive.entries().size(), kEntries);
    EXPECT_EQ(ReadWholeEntry(archive, *archive.Find("65535"), 100), std::to_string(65535 * 7));
}

// `text` made into a workbook, handed over in pieces of `piece` bytes,
// and read back: each record "line: raw".
std::vector<std::string> ReadBack(const std::string& text, std::size_t piece, char delimiter = ',', char mark = '.') {
    const File file = TemporaryFile();
    {
        WorkbookWriter writer(file.get(), "out.xlsx");
        writer.UseLayout(delimiter, mark);
        for (std::size_t at = 0; at < text.size(); at += piece) writer.Take(std::string_view(text).substr(at, piece));
        writer.Finish();
    }
    WorkbookSource source(file.get(), "out.xlsx");
    EXPECT_EQ(source.name(), "out.xlsx, sheet Loads");
    std::vector<std::string> records;
    Record record;
    while (source.Next(record)) records.push_back(std::to_string(record.line) + ": " + std::string(record.raw));
    return records;
}

TEST(WorkbookWriter, MakesEachRecordARowWhereverTheTextIsCut) {
    const std::string text =
        "\xEF\xBB\xBF"
        "Title, with a comma\r\n"
        "\r\n"
        "Node,Fx,\"Notes \"\"quoted\"\"\"\r\n"
        "N1,12.50,\"two\r\nlines\"\r\n"
        "\f\r\n"
        "007,-0.0,<&>\r\n"
        "last,1e3,no line end";
    const std::vector<std::string> expected = {
        "1: Title, with a comma",       "3: Node,Fx,\"Notes \"\"quoted\"\"\"",
        "4: N1,12.50,\"two\r\nlines\"", "6: 007,-0.0,<&>",
        "7: last,1e3,no line end",
    };
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, text.size()}) {
        EXPECT_EQ(ReadBack(text, piece), expected) << "in pieces of " << piece;
    }
}

TEST(WorkbookWriter, ReadsTheTableInItsLayout) {
    EXPECT_EQ(ReadBack("Node;Fx\nN1;12,5\n", 5, ';', ','), (std::vector<std::string>{"1: Node,Fx", "2: N1,12.5"}));
    EXPECT_EQ(ReadBack("Node\tFx\nN1\t12,5\n", 5, '\t', '.'),
              (std::vector<std::string>{"1: Node,Fx", "2: N1,\"12,5\""}));
}

TEST(WorkbookWriter, RefusesATextLongerThanACellHolds) {
    const File file = TemporaryFile();
    WorkbookWriter writer(file.get(), "out.xlsx");
    writer.Take("Node,Notes\nN1," + std::string(32767, 'x') + "\n");
    try {
        writer.Take("N2," + std::string(32768, 'x') + "\n");
        writer.Finish();
        FAIL() << "no refusal";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(),
                  "out.xlsx: cell B3: a text of more than 32767 characters, more than a cell holds; write the "
                  "result as CSV (-o out.csv)");
    }
}

TEST(WorkbookOutputName, IsAnXlsxNameInAnyCase) {
    EXPECT_TRUE(IsWorkbookOutputName("out.xlsx"));
    EXPECT_TRUE(IsWorkbookOutputName("C:\\Loads\\OUT.XLSX"));
    EXPECT_TRUE(IsWorkbookOutputName(".xlsx"));
    EXPECT_FALSE(IsWorkbookOutputName("out.csv"));
    EXPECT_FALSE(IsWorkbookOutputName("out.xlsm"));
    EXPECT_FALSE(IsWorkbookOutputName("-"));
    EXPECT_FALSE(IsWorkbookOutputName(""));
    EXPECT_FALSE(IsWorkbookOutputName("xlsx"));
}

}  // namespace
