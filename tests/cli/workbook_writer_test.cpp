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

#include "output/cell_xml.h"
#include "output/number_cell.h"
#include "output/sheet_copy.h"
#include "output/styles_append.h"
#include "output/workbook_writer.h"
#include "output/zip_writer.h"
#include "system/file_error.h"
#include "table/workbook_source.h"
#include "table/zip_archive.h"

namespace {

// One field and what NumberCellOf should make of it. Refused fields carry nullptr in both value
// and format, so the test looks at value alone to tell the two outcomes apart.
struct NumberCase {
    const char* text;
    // The decimal mark in force. The same text can go either way with it: "12.3" is a number under
    // '.', but stays text under ','.
    char mark;
    // The number as the cell stores it: the field's own digits, with ',' turned into '.'. "12.50"
    // keeps its last zero and "-0,25" becomes "-0.25", so nothing is reprinted from a double.
    const char* value;  // nullptr: the field stays text
    // The decimals shrink as the integer part grows: 123.45678901234567 has three digits before
    // its mark, so twelve of its fourteen decimals are shown, which makes fifteen digits.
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
    // Seventeen significant digits and a zero after them hold; eighteen
    // that the double's own expansion gives do not (0.1 is 0.1000000000000000055...).
    {"0.300000000000000040", '.', "0.300000000000000040", "0.000000000000000"},
    {"0.100000000000000006", '.', nullptr, nullptr},
    {"123456789012345678", '.', nullptr, nullptr},
    {"1.5e-07", '.', "1.5e-07", "0.0E+00"},
    {"1e+22", '.', "1e+22", "0E+00"},
    {"1e3", '.', "1e3", "0E+00"},
    {"6.02E23", '.', "6.02E23", "0.00E+00"},
    {"-2.5e-3", '.', "-2.5e-3", "0.0E+00"},
    {"12.5e3", '.', nullptr, nullptr},  // a mantissa of more than one digit
    {"0e5", '.', nullptr, nullptr},
    {"1e0005", '.', nullptr, nullptr},  // more exponent digits than a spreadsheet writes
    {"1e", '.', nullptr, nullptr},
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

// Walks the whole table in one test. A wrong acceptance or a wrong value is reported with its text
// and the loop goes on, while a wrongly refused number ends the test.
TEST(NumberCell, TakesTheNumbersWhoseDigitsADoubleHolds) {
    for (const NumberCase& c : kNumberCases) {
        const std::optional<NumberCell> cell = NumberCellOf(c.text, c.mark);
        if (c.value == nullptr) {
            // The streamed part is evaluated only when the expectation fails, which is when the
            // optional holds a value, so reading cell->value here never touches an empty optional.
            EXPECT_FALSE(cell) << c.text << " became " << cell->value;
            continue;
        }
        // ASSERT rather than EXPECT: the two lines below dereference the optional, so the test
        // must stop here when it is empty.
        ASSERT_TRUE(cell) << c.text;
        EXPECT_EQ(cell->value, c.value) << c.text;
        EXPECT_EQ(cell->format, c.format) << c.text;
    }
}

// The expected XML also fixes the escapes. A carriage return is written as &#13; because an XML
// parser turns a literal CR LF into a lone LF. Text that already looks like _xHHHH_ gets its first
// underscore written as _x005F_, so that it isn't decoded into a character. This needs four hex
// digits and the closing underscore: "_x004_", "_x00G1_" and "_x0041" pass unchanged.
struct CellCase {
    const char* field;
    const char* xml;
};

// A cell's XML from its field, in row 2 of column B, with the prefix x:.
const CellCase kCellCases[] = {
    {"12.3", "<x:c r=\"B2\" s=\"5\"><x:v>12.3</x:v></x:c>"},
    {"7", "<x:c r=\"B2\" s=\"6\"><x:v>7</x:v></x:c>"},
    {"-0.5", "<x:c r=\"B2\" s=\"5\"><x:v>-0.5</x:v></x:c>"},  // the format of 12.3 again
    {"Fx (N)", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>Fx (N)</x:t></x:is></x:c>"},
    {"<&>\"'", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>&lt;&amp;&gt;\"'</x:t></x:is></x:c>"},
    {" lead", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t xml:space=\"preserve\"> lead</x:t></x:is></x:c>"},
    {"trail\t", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t xml:space=\"preserve\">trail\t</x:t></x:is></x:c>"},
    {"in side", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>in side</x:t></x:is></x:c>"},
    {"a\r\nb", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>a&#13;\nb</x:t></x:is></x:c>"},
    {"\f\x1F", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>_x000C__x001F_</x:t></x:is></x:c>"},
    {"a_x0041_b", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>a_x005F_x0041_b</x:t></x:is></x:c>"},
    {"_xABCd_", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>_x005F_xABCd_</x:t></x:is></x:c>"},
    {"_x004_", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>_x004_</x:t></x:is></x:c>"},
    {"_x00G1_", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>_x00G1_</x:t></x:is></x:c>"},
    {"_x0041", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>_x0041</x:t></x:is></x:c>"},
    {"caf\xE9", "<x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>caf\xC3\xA9</x:t></x:is></x:c>"},  // Windows-1252
};

// The cases share one CellFormats, so their order in the table matters: 12.3 takes style 5, 7
// takes 6, and -0.5 finds 5 again because its format is also 0.0. Moving or inserting a number
// changes the s values expected after it.
TEST(CellXml, WritesNumbersWithTheirFormatAndTextAsXmlCarriesIt) {
    // The first style number to hand out. Starting at 5 instead of 0 shows that the styles already
    // present are counted in.
    CellFormats formats(5);
    std::string scratch;
    for (const CellCase& c : kCellCases) {
        std::string xml;
        AppendCell(xml, "x:", 2, 2, c.field, '.', formats, "out.xlsx", scratch);
        EXPECT_EQ(xml, c.xml) << c.field;
    }
    // Codes stand in order of first use, each once, and text cells add none. A code's place plus
    // the starting 5 is its style number.
    EXPECT_EQ(formats.codes(), (std::vector<std::string>{"0.0", "0"}));
    std::string xml;
    // The far corner of a sheet, with the column given before the row. XFD is 24*676 + 6*26 + 4 =
    // 16384, so this covers three-letter columns, and the empty prefix covers unprefixed tags.
    AppendCell(xml, "", 16384, 1048576, "x", '.', formats, "out.xlsx", scratch);
    EXPECT_EQ(xml, "<c r=\"XFD1048576\" t=\"inlineStr\"><is><t>x</t></is></c>");
}

// Lets unique_ptr close the stream. unique_ptr doesn't call its deleter on a null pointer, so
// fclose is never given one.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The file made by std::tmpfile goes away when it is closed, so tests leave nothing behind. EXPECT
// is used because gtest's ASSERT macros return without a value, which a function returning File
// can't do.
File TemporaryFile() {
    File file(std::tmpfile());
    EXPECT_NE(file, nullptr);
    return file;
}

// The size of the file, found by moving to its end. The position stays there, so a caller that
// reads afterwards must seek first.
std::uint64_t EndOf(std::FILE* file) {
    std::fseek(file, 0, SEEK_END);
    return static_cast<std::uint64_t>(std::ftell(file));
}

// Covers both ways to write an entry: Add with the whole content, an empty one included, and
// Begin, Write and End for content that comes in pieces. The result is checked through ZipArchive
// rather than byte by byte.
TEST(ZipWriter, WritesEntriesTheReaderReadsBack) {
    const File file = TemporaryFile();
    std::string streamed;
    // Repetitive text with a changing number in it: it compresses well, yet a lost, doubled or
    // swapped piece would still show in the comparison.
    for (int i = 0; i < 20000; ++i) streamed += "<row r=\"" + std::to_string(i) + "\"/>";
    {
        // The writer lives in its own block, so it is gone before the same stream is read.
        ZipWriter zip(file.get(), "test.zip");
        zip.Add("a.xml", "<a/>");
        zip.Add("empty", "");
        zip.Begin("streamed.xml");
        // In pieces of every size up to 97 bytes, cut anywhere.
        for (std::size_t at = 0, piece = 1; at < streamed.size(); at += piece, piece = piece % 97 + 1) {
            // The pieces grow by one byte from 1 to 97 and then start again at 1. substr shortens
            // the last one to what is left.
            zip.Write(std::string_view(streamed).substr(at, piece));
        }
        zip.End();
        zip.Finish();
    }
    // On a stream opened for both, C requires a flush or a reposition between writing and reading.
    std::fflush(file.get());
    const ZipArchive archive(file.get());
    // Must hold before entries()[0] is read, so it ends the test on failure.
    ASSERT_EQ(archive.entries().size(), 3u);
    EXPECT_EQ(archive.entries()[0].name, "a.xml");
    EXPECT_EQ(ReadWholeEntry(archive, *archive.Find("a.xml"), 100), "<a/>");
    EXPECT_EQ(ReadWholeEntry(archive, *archive.Find("empty"), 100), "");
    // The last argument equals the entry's exact size here, while the small entries above are read
    // with 100, far more than they hold.
    EXPECT_EQ(ReadWholeEntry(archive, *archive.Find("streamed.xml"), streamed.size()), streamed);
    // Deflated, not stored: the rows repeat themselves.
    EXPECT_LT(archive.Find("streamed.xml")->compressedSize, streamed.size() / 4);
}

// The classic end record counts entries in 16 bits, and 65535 itself is the marker for "see the
// ZIP64 record". With 65536 entries the true count can't be held there.
TEST(ZipWriter, GivesMoreThan65535EntriesTheZip64EndRecords) {
    const File file = TemporaryFile();
    constexpr std::size_t kEntries = 65536;
    {
        ZipWriter zip(file.get(), "test.zip");
        // Each name has a content of its own, so an entry found under the wrong offset would give
        // a wrong number, not an equal one.
        for (std::size_t i = 0; i < kEntries; ++i) zip.Add(std::to_string(i), std::to_string(i * 7));
        zip.Finish();
    }
    std::fflush(file.get());
    const std::uint64_t size = EndOf(file.get());
    // The classic end record holds the marker, which sends the reader to
    // the ZIP64 record: 22 bytes of it after a 56-byte record and a 20-byte
    // locator.
    std::vector<unsigned char> tail(22 + 20 + 56);
    // Starts at the ZIP64 record, 98 bytes before the end: the record is at 0 in tail, the locator
    // at 56 and the classic end record at 76. This holds only while the archive ends without a
    // comment.
    std::fseek(file.get(), static_cast<long>(size - tail.size()), SEEK_SET);
    ASSERT_EQ(std::fread(tail.data(), 1, tail.size(), file.get()), tail.size());
    // These four bytes, "PK" then 6 and 6, are the signature of the ZIP64 end record. Finding them
    // at tail[0] also confirms the sizes of all that follows.
    EXPECT_EQ(tail[0], 0x50);
    EXPECT_EQ(tail[1], 0x4b);
    EXPECT_EQ(tail[2], 0x06);
    EXPECT_EQ(tail[3], 0x06);
    // Bytes 8 and 9 of the classic end record are its count of entries on this disk. Both at 0xFF
    // make 65535, the marker.
    EXPECT_EQ(tail[56 + 20 + 8], 0xFF);
    EXPECT_EQ(tail[56 + 20 + 9], 0xFF);
    const ZipArchive archive(file.get());
    ASSERT_EQ(archive.entries().size(), kEntries);
    // The last entry added, whose content is 458745. Reaching it shows that the directory is read
    // to its end and not cut at the 16-bit count.
    EXPECT_EQ(ReadWholeEntry(archive, *archive.Find("65535"), 100), std::to_string(65535 * 7));
}

// `text` made into a workbook, handed over in pieces of `piece` bytes,
// and read back: each record "line: raw".
std::vector<std::string> ReadBack(const std::string& text, std::size_t piece, char delimiter = ',', char mark = '.') {
    // The same temporary file is written by WorkbookWriter and then read by WorkbookSource, so
    // what the callers compare is the outcome of both together.
    const File file = TemporaryFile();
    {
        WorkbookWriter writer(file.get(), "out.xlsx");
        // The layout is given before the first text is taken, since it decides where fields are
        // cut and which decimal mark makes a number.
        writer.UseLayout(delimiter, mark);
        // A piece may end inside a quoted field, between CR and LF or within the byte order mark.
        // The writer has to carry such a state over to its next Take.
        for (std::size_t at = 0; at < text.size(); at += piece) writer.Take(std::string_view(text).substr(at, piece));
        writer.Finish();
    }
    WorkbookSource source(file.get(), "out.xlsx");
    // Every workbook made this way is also checked for its sheet's name.
    EXPECT_EQ(source.name(), "out.xlsx, sheet Loads");
    std::vector<std::string> records;
    Record record;
    while (source.Next(record)) records.push_back(std::to_string(record.line) + ": " + std::string(record.raw));
    return records;
}

// The number before each record is its row in the sheet, not its line in the text. The quoted
// field with a line end inside takes two lines but one row, so 007 stands on the text's seventh
// line and comes back as 6. The blank record and the one with only a form feed give no record
// back, yet each uses up a number: 2 and 5 are skipped. The byte order mark does not come back in
// the title.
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
    // Pieces of one byte put a cut at every possible place, and the other small sizes move the
    // cuts around. The last size hands over the text at once, for comparison.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, text.size()}) {
        EXPECT_EQ(ReadBack(text, piece), expected) << "in pieces of " << piece;
    }
}

// The records come back with commas and '.' whatever layout went in, so the expected text shows
// how each field was understood. In the first table 12,5 was a number and returns as 12.5. In the
// second, where the mark is '.', it was text and returns quoted because of its comma.
TEST(WorkbookWriter, ReadsTheTableInItsLayout) {
    EXPECT_EQ(ReadBack("Node;Fx\nN1;12,5\n", 5, ';', ','), (std::vector<std::string>{"1: Node,Fx", "2: N1,12.5"}));
    EXPECT_EQ(ReadBack("Node\tFx\nN1\t12,5\n", 5, '\t', '.'),
              (std::vector<std::string>{"1: Node,Fx", "2: N1,\"12,5\""}));
}

// Tests both sides of the limit: 32767 characters are taken and 32768 refused. Without a UseLayout
// call the commas still separate the fields, as the column in the expected message shows.
TEST(WorkbookWriter, RefusesATextLongerThanACellHolds) {
    const File file = TemporaryFile();
    WorkbookWriter writer(file.get(), "out.xlsx");
    // Outside the try block, so a refusal at exactly the limit would fail the test.
    writer.Take("Node,Notes\nN1," + std::string(32767, 'x') + "\n");
    try {
        // The refusal may come from this call or from Finish, as the writer is free to hold text
        // back; both stand in the try block.
        writer.Take("N2," + std::string(32768, 'x') + "\n");
        writer.Finish();
        FAIL() << "no refusal";
    } catch (const FileError& error) {
        // B3 is the second field of the third record, so the message leads the user to the cell.
        // The text is compared whole, so any rewording has to be made here too.
        EXPECT_EQ(error.message(),
                  "out.xlsx: cell B3: a text of more than 32767 characters, more than a cell holds; write the "
                  "result as CSV (-o out.csv)");
    }
}

// What the three name functions give for one path. For a name that isn't a workbook's, both
// renamed forms equal the path.
struct OutputNameCase {
    const char* path;
    bool workbook;
    bool macros;
    const char* plain;  // the name renamed to each kind
    const char* macro;
};

// Renaming changes only the last letter, and in the case it had: "loads/Out.XlsM" becomes
// "loads/Out.XlsX". The dot is needed, so "xlsx" alone is no workbook name, though ".xlsx" is one.
const OutputNameCase kOutputNameCases[] = {
    {"out.xlsx", true, false, "out.xlsx", "out.xlsm"},
    {"C:\\Loads\\OUT.XLSX", true, false, "C:\\Loads\\OUT.XLSX", "C:\\Loads\\OUT.XLSM"},
    {".xlsx", true, false, ".xlsx", ".xlsm"},
    {"out.xlsm", true, true, "out.xlsx", "out.xlsm"},
    {"loads/Out.XlsM", true, true, "loads/Out.XlsX", "loads/Out.XlsM"},
    {"out.csv", false, false, "out.csv", "out.csv"},
    {"out.xls", false, false, "out.xls", "out.xls"},
    {"out.xlsb", false, false, "out.xlsb", "out.xlsb"},
    {"-", false, false, "-", "-"},
    {"", false, false, "", ""},
    {"xlsx", false, false, "xlsx", "xlsx"},
    {"xlsm", false, false, "xlsm", "xlsm"},
};

TEST(WorkbookOutputName, IsAnXlsxOrXlsmNameInAnyCase) {
    for (const OutputNameCase& c : kOutputNameCases) {
        EXPECT_EQ(IsWorkbookOutputName(c.path), c.workbook) << c.path;
        EXPECT_EQ(NamesMacroWorkbook(c.path), c.macros) << c.path;
        EXPECT_EQ(WorkbookNameOfKind(c.path, false), c.plain) << c.path;
        EXPECT_EQ(WorkbookNameOfKind(c.path, true), c.macro) << c.path;
    }
}

// The writer given a source of `macros` (none: a new workbook) under
// `name`: whether it refuses, and that it wrote nothing then.
struct KindCase {
    const char* name;
    // Whether the source workbook holds macros. Empty means no source, which is not the same as
    // false: only then is UseSourceWorkbook left out and the clash's source name empty.
    std::optional<bool> macros;
    bool refused;
};

// A name is accepted when its kind equals that of the source, both .xlsx or both .xlsm. A new
// workbook holds no macros, so out.XLSM is refused without a source.
const KindCase kKindCases[] = {
    {"out.xlsx", std::nullopt, false}, {"out.XLSM", std::nullopt, true}, {"out.xlsx", false, false},
    {"out.xlsm", false, true},         {"out.xlsx", true, true},         {"out.Xlsm", true, false},
};

// For each refused case, checks that the exception carries both names and the source's kind, and
// that the output file is still empty.
TEST(WorkbookWriter, RefusesANameOfTheOtherKindBeforeAnyByte) {
    for (const KindCase& c : kKindCases) {
        const File file = TemporaryFile();
        WorkbookWriter writer(file.get(), c.name);
        try {
            // No package is read before the first row.
            if (c.macros) writer.UseSourceWorkbook(file.get(), "xl/worksheets/sheet1.xml", "in.xlsx", *c.macros);
            // With no source this is the only writer call in the try block, so the refusal of
            // out.XLSM for a new workbook has to come from here.
            writer.UseLayout(',', '.');
            // Accepted cases end here and skip the size check below, which is meant for refusals.
            if (!c.refused) continue;
            FAIL() << c.name << ": no refusal";
        } catch (const WorkbookKindClash& clash) {
            // Reached by any clash, so it also reports one thrown for a name that should have been
            // accepted.
            EXPECT_TRUE(c.refused) << c.name;
            EXPECT_EQ(clash.outputName(), c.name);
            EXPECT_EQ(clash.sourceName(), c.macros ? "in.xlsx" : "");
            EXPECT_EQ(clash.holdsMacros(), c.macros.value_or(false));
        }
        // The writer still exists at this point, so only what has reached the file is measured.
        EXPECT_EQ(EndOf(file.get()), 0u) << c.name;
    }
}

// A sheet with a prefix for its namespace, a dimension, spans, a comment,
// an empty row, a missing row and a part after the rows.
const char* const kPrefixedSheet =
    "<?xml version=\"1.0\"?>\n<x:worksheet xmlns:x=\"urn:main\"><x:dimension ref=\"A1:C5\"/><x:sheetData>"
    "<x:row r=\"1\" spans=\"1:3\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"C1\"><x:v>3</x:v></x:c></x:row>"
    "<!-- <x:row r=\"9\"> -->\n<x:row r=\"3\" ht=\"12\"/>"
    "<x:row r=\"5\"><x:c r=\"B5\" a=\"x>y\"><x:v>1</x:v></x:c><x:c r=\"D5\"/></x:row>"
    "<x:row r=\"6\"><x:c><x:v>6</x:v></x:c></x:row>"
    "</x:sheetData><x:mergeCells count=\"1\"><x:mergeCell ref=\"A1:B1\"/></x:mergeCells></x:worksheet>";

// `sheet` copied with SetCells(row, cells) for each of `rows`; `prefix`
// gets the copy's prefix.
std::string CopiedSheet(const std::string& sheet, const std::vector<std::pair<std::size_t, std::vector<SetCell>>>& rows,
                        std::string* prefix) {
    // SheetCopy reads its sheet from an archive entry and writes into another archive, so the text
    // is first packed into one ZIP and the copy unpacked from a second.
    const File input = TemporaryFile();
    {
        ZipWriter zip(input.get(), "in.xlsx");
        zip.Add("s.xml", sheet);
        zip.Finish();
    }
    std::fflush(input.get());
    const ZipArchive archive(input.get());
    const File output = TemporaryFile();
    {
        ZipWriter zip(output.get(), "out.xlsx");
        // The entry must be open before SheetCopy is made and stay open until its Finish, as the
        // copy is streamed into it.
        zip.Begin("s.xml");
        SheetCopy copy(archive, *archive.Find("s.xml"), zip);
        *prefix = copy.prefix();
        // The callers list rows and cells in ascending order, which suits a copy that moves
        // forward through the sheet and writes each new cell when its place comes.
        for (const auto& [row, cells] : rows) copy.SetCells(row, cells);
        // Copies what follows the last row that was set, such as the end of sheetData and the
        // merged cells. It therefore comes before zip.End().
        copy.Finish();
        zip.End();
        zip.Finish();
    }
    std::fflush(output.get());
    const ZipArchive copied(output.get());
    return ReadWholeEntry(copied, *copied.Find("s.xml"), 1 << 20);
}

// Row 1 gains B1 between A1 and C1, and D1 after them. Row 2 is made anew, and row 3, written as
// an empty tag, is opened to take A3. In row 5 the empty text for column 2 removes B5, C5 is put
// in and D5 replaced. Row 6, whose cell has no reference, passes untouched. The dimension and the
// spans of row 1 are dropped, since added cells could make them untrue.
TEST(SheetCopy, PutsCellsInTheirColumnsAndCopiesEveryOtherByte) {
    std::string prefix;
    const std::string copied = CopiedSheet(kPrefixedSheet,
                                           {{1, {{2, "[B1]"}, {4, "[D1]"}}},
                                            {2, {{1, "[A2]"}}},
                                            {3, {{1, "[A3]"}}},
                                            {5, {{2, ""}, {3, "[C5]"}, {4, "[D5]"}}}},
                                           &prefix);
    EXPECT_EQ(prefix, "x:");
    EXPECT_EQ(copied,
              "<?xml version=\"1.0\"?>\n<x:worksheet xmlns:x=\"urn:main\"><x:sheetData>"
              "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c>[B1]<x:c r=\"C1\"><x:v>3</x:v></x:c>[D1]</x:row>"
              // What stands between two rows is copied as the next row is
              // looked for: a new row goes after it.
              "<!-- <x:row r=\"9\"> -->\n<x:row r=\"2\">[A2]</x:row><x:row r=\"3\" ht=\"12\">[A3]</x:row>"
              "<x:row r=\"5\">[C5][D5]</x:row>"
              "<x:row r=\"6\"><x:c><x:v>6</x:v></x:c></x:row>"
              "</x:sheetData><x:mergeCells count=\"1\"><x:mergeCell ref=\"A1:B1\"/></x:mergeCells></x:worksheet>");
}

// An empty <sheetData/> has to be opened into a pair of tags before it can hold a row. In the
// second sheet row 4 follows row 1 directly: the rows between are not filled in.
TEST(SheetCopy, AddsRowsPastTheLastAndIntoAnEmptySheet) {
    std::string prefix;
    EXPECT_EQ(CopiedSheet("<worksheet><sheetData/><extLst/></worksheet>", {{2, {{1, "[A2]"}}}}, &prefix),
              "<worksheet><sheetData><row r=\"2\">[A2]</row></sheetData><extLst/></worksheet>");
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(
        CopiedSheet("<worksheet><sheetData><row r=\"1\"/></sheetData></worksheet>", {{4, {{3, "[C4]"}}}}, &prefix),
        "<worksheet><sheetData><row r=\"1\"/><row r=\"4\">[C4]</row></sheetData></worksheet>");
}

TEST(SheetCopy, CopiesTheShapesOfXmlAsWritten) {
    // Each sheet's row 2 given a cell in column B: what XML allows in the
    // tags and between them stays as written.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Blanks of every kind in the tags, values in single quotes, and
        // the spans hint left out of the row given a cell.
        {"<worksheet><sheetData><row\tr='2'\nspans=\"1:1\"><c\r\nr='A2'><v>1</v></c></row></sheetData></worksheet>",
         "<worksheet><sheetData><row\tr='2'><c\r\nr='A2'><v>1</v></c>[B2]</row></sheetData></"
         "worksheet>"},
        {"<worksheet><sheetData><row r=\"2\" spans=\"1:3\" ht=\"9\"><c r=\"C2\"/></row></sheetData></worksheet>",
         "<worksheet><sheetData><row r=\"2\" ht=\"9\">[B2]<c r=\"C2\"/></row></sheetData></worksheet>"},
        // A '>' in a value, an attribute whose name ends in r, and a cell
        // of column B replaced.
        {"<worksheet><sheetData><row r=\"2\" note=\"a>b\"><c ar=\"Z9\" r=\"B2\"><v>7</v></c></row></sheetData>"
         "</worksheet>",
         "<worksheet><sheetData><row r=\"2\" note=\"a>b\">[B2]</row></sheetData></worksheet>"},
        // What only looks like a row: in a comment, a CDATA section and a
        // processing instruction.
        {"<worksheet><sheetData><!-- <row r=\"2\"> --><![CDATA[<row r=\"2\">]]><?pi <row r=\"2\">?></sheetData>"
         "</worksheet>",
         "<worksheet><sheetData><!-- <row r=\"2\"> --><![CDATA[<row r=\"2\">]]><?pi <row r=\"2\">?><row r=\"2\">[B2]"
         "</row></sheetData></worksheet>"},
        // A row before and one after, and text between the cells.
        {"<worksheet><sheetData><row r=\"1\"/>\n<row r=\"2\">\n<c r=\"A2\"/>\n<c r=\"C2\"/>\n</row><row r=\"3\"/>"
         "</sheetData></worksheet>",
         "<worksheet><sheetData><row r=\"1\"/>\n<row r=\"2\">\n<c r=\"A2\"/>\n[B2]<c r=\"C2\"/>\n</row><row r=\"3\"/>"
         "</sheetData></worksheet>"},
    };
    // The expected text is the sheet with one cell put in or replaced, so any other difference
    // means that bytes were rewritten instead of copied.
    for (const auto& [sheet, copied] : cases) {
        std::string prefix;
        EXPECT_EQ(CopiedSheet(sheet, {{2, {{2, "[B2]"}}}}, &prefix), copied) << sheet;
    }
}

// The sheet ends inside cell A1, before its row is closed. The copy has to stop with ZipProblem
// rather than write a sheet that ends early.
TEST(SheetCopy, RefusesASheetCutShort) {
    std::string prefix;
    try {
        CopiedSheet("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v>", {{1, {{2, "[B1]"}}}}, &prefix);
        FAIL() << "no refusal";
    } catch (const ZipProblem& problem) {
        // The message names the part as it is called in the archive, s.xml, which CopiedSheet
        // chose.
        EXPECT_EQ(problem.message, "part s.xml cannot be copied (the part is cut short)");
    }
}

// Planning and appending are separate steps: PlanStyles reads where new entries go and which
// numbers they get, and AppendFormats writes them into the same text. New ones go last, because
// cells refer to a cell format by its position in cellXfs and an insertion before the end would
// shift them.
TEST(StylesAppend, AddsFormatsAfterEveryExistingOne) {
    const std::string styles =
        "<?xml version=\"1.0\"?><styleSheet xmlns=\"urn:main\"><numFmts count=\"1\"><numFmt numFmtId=\"170\" "
        "formatCode=\"0.000\"/></numFmts><fonts count=\"1\"><font/></fonts><cellXfs count=\"2\"><xf numFmtId=\"0\"/>"
        "<xf numFmtId=\"170\"><alignment/></xf></cellXfs><cellStyles/></styleSheet>";
    const std::optional<StylesPlan> plan = PlanStyles(styles);
    ASSERT_TRUE(plan);
    // The two xf elements hold positions 0 and 1, so the first new one is 2.
    EXPECT_EQ(plan->firstStyle, 2u);
    // One more than the largest id in use, 170.
    EXPECT_EQ(plan->firstFormatId, 171u);
    EXPECT_EQ(plan->prefix, "");
    // Format 170 has a cell format, but with an alignment and without the attributes the converter
    // writes, so it isn't offered for use again.
    EXPECT_TRUE(plan->existing.empty());
    // The codes get ids and positions in step: "0.0" is format 171 at style 2, "0E+00" is 172 at
    // style 3. Both counts rise by two.
    EXPECT_EQ(AppendFormats(styles, *plan, {"0.0", "0E+00"}),
              "<?xml version=\"1.0\"?><styleSheet xmlns=\"urn:main\"><numFmts count=\"3\"><numFmt numFmtId=\"170\" "
              "formatCode=\"0.000\"/><numFmt numFmtId=\"171\" formatCode=\"0.0\"/><numFmt numFmtId=\"172\" "
              "formatCode=\"0E+00\"/></numFmts><fonts count=\"1\"><font/></fonts><cellXfs count=\"4\"><xf "
              "numFmtId=\"0\"/><xf numFmtId=\"170\"><alignment/></xf><xf numFmtId=\"171\" fontId=\"0\" fillId=\"0\" "
              "borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/><xf numFmtId=\"172\" fontId=\"0\" fillId=\"0\" "
              "borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs><cellStyles/></styleSheet>");
    // With nothing to add, the text comes back byte for byte, counts included.
    EXPECT_EQ(AppendFormats(styles, *plan, {}), styles);
}

// The whole numFmts element is made here, with the root's prefix and in front of cellXfs. cellXfs
// had no count attribute, and none is added to it.
TEST(StylesAppend, GivesAPartWithoutNumberFormatsItsFirst) {
    const std::string styles =
        "<x:styleSheet xmlns:x=\"urn:main\"><x:cellXfs><x:xf numFmtId=\"0\"/></x:cellXfs></x:styleSheet>";
    const std::optional<StylesPlan> plan = PlanStyles(styles);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->firstStyle, 1u);
    // 164 is the lowest id for a custom format; those below are kept for the built-in ones.
    EXPECT_EQ(plan->firstFormatId, 164u);
    EXPECT_EQ(plan->prefix, "x:");
    EXPECT_EQ(AppendFormats(styles, *plan, {"0.0"}),
              "<x:styleSheet xmlns:x=\"urn:main\"><x:numFmts count=\"1\"><x:numFmt numFmtId=\"164\" "
              "formatCode=\"0.0\"/></x:numFmts><x:cellXfs><x:xf numFmtId=\"0\"/><x:xf numFmtId=\"164\" fontId=\"0\" "
              "fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></x:cellXfs></x:styleSheet>");
    // Without cellXfs there is no place for a cell format, so no plan is given.
    EXPECT_FALSE(PlanStyles("<styleSheet><fonts/></styleSheet>"));
}

// The comment before the root holds a cellXfs tag that must not be taken for the real one. The
// empty numFmts is opened to take its first entry and its count goes from 0 to 1, while the count
// "x" of cellXfs, not being a number, stays as written.
TEST(StylesAppend, FindsTheRootPastTheDeclarationAndFillsAnEmptyNumFmts) {
    const std::string styles =
        "<?xml version=\"1.0\"?><!-- <cellXfs> --><styleSheet><numFmts count=\"0\"/><cellXfs count=\"x\">"
        "<xf numFmtId=\"99\"/></cellXfs></styleSheet>";
    const std::optional<StylesPlan> plan = PlanStyles(styles);
    ASSERT_TRUE(plan);
    // Counted from the xf elements themselves, as the count attribute gives no number here.
    EXPECT_EQ(plan->firstStyle, 1u);
    // The id 99 used by the xf lies below the custom range, so numbering starts at 164 and not at
    // 100.
    EXPECT_EQ(plan->firstFormatId, 164u);
    EXPECT_EQ(AppendFormats(styles, *plan, {"0.0"}),
              "<?xml version=\"1.0\"?><!-- <cellXfs> --><styleSheet><numFmts count=\"1\"><numFmt numFmtId=\"164\" "
              "formatCode=\"0.0\"/></numFmts><cellXfs count=\"x\"><xf numFmtId=\"99\"/><xf numFmtId=\"164\" "
              "fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>");
}

// Everything is rewritten in place: a count keeps its single quotes and loses its leading zero,
// '02' becoming '3', and the tab and the line end within the tags stay.
TEST(StylesAppend, ReadsAttributesInAnyOrderQuoteAndBlank) {
    // formatCode before numFmtId, single quotes, a line end before an
    // attribute, a '>' in a format code, counts in single quotes and with a
    // leading zero: the largest id taken is 170 (an xf's too), and the
    // converter's own 0.0 is found.
    const std::string styles =
        "<styleSheet><numFmts count='02'><numFmt formatCode='[&gt;=100]0;0' numFmtId='170'/><numFmt\n"
        "formatCode=\"0.0\" numFmtId=\"164\"/></numFmts><cellXfs\tcount='2'><xf numFmtId='168'/><xf "
        "numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
        "<dxfs><dxf><numFmt numFmtId=\"169\" formatCode=\"[>1]0\"/></dxf></dxfs></styleSheet>";
    const std::optional<StylesPlan> plan = PlanStyles(styles);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->firstStyle, 2u);
    // The ids seen are 170, 164, 168 and 169, so order doesn't matter: the largest is the first
    // one met.
    EXPECT_EQ(plan->firstFormatId, 171u);
    // Pairs a format code with the position of its cell format in cellXfs: 0.0 is at 1, after the
    // xf of format 168.
    EXPECT_EQ(plan->existing, (std::vector<std::pair<std::string, std::size_t>>{{"0.0", 1}}));
    EXPECT_EQ(AppendFormats(styles, *plan, {"0.00"}),
              "<styleSheet><numFmts count='3'><numFmt formatCode='[&gt;=100]0;0' numFmtId='170'/><numFmt\n"
              "formatCode=\"0.0\" numFmtId=\"164\"/><numFmt numFmtId=\"171\" formatCode=\"0.00\"/></numFmts><cellXfs\t"
              "count='3'><xf numFmtId='168'/><xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
              "applyNumberFormat=\"1\"/><xf numFmtId=\"171\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
              "applyNumberFormat=\"1\"/></cellXfs><dxfs><dxf><numFmt numFmtId=\"169\" formatCode=\"[>1]0\"/></dxf>"
              "</dxfs></styleSheet>");
}

// Shows the plan handed on to CellFormats, so that converting into the same workbook again does
// not add the same formats each time.
TEST(StylesAppend, UsesTheConvertersOwnFormatsAgain) {
    const std::string styles =
        "<styleSheet><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.0\"/><numFmt numFmtId=\"165\" "
        "formatCode=\"0.00\"/></numFmts><cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"165\"/><xf "
        "numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
        "</styleSheet>";
    const std::optional<StylesPlan> plan = PlanStyles(styles);
    ASSERT_TRUE(plan);
    // 0.00's cell format is not one of the converter's: a cell of the
    // input may have it with its own look.
    EXPECT_EQ(plan->existing, (std::vector<std::pair<std::string, std::size_t>>{{"0.0", 2}}));
    // Unlike the earlier CellFormats, this one starts with known codes. StyleOf looks among them
    // before it gives out a new number from firstStyle.
    CellFormats formats(plan->firstStyle, plan->existing);
    EXPECT_EQ(formats.StyleOf("0.0"), 2u);
    // Format 0.00 exists in numFmts, but its cell format can't be shared, so a new one is numbered
    // 3, right after the three existing.
    EXPECT_EQ(formats.StyleOf("0.00"), 3u);
    // Lists only what has to be added to the styles part. The reused 0.0 is absent, otherwise it
    // would be appended a second time and the positions would no longer match.
    EXPECT_EQ(formats.codes(), std::vector<std::string>{"0.00"});
}

}  // namespace
