// The workbook reader: its zip container (stored and deflated parts, ZIP64,
// the bounds on inflating, a package cut short) and its sheet (shared
// strings with runs, cells and their bounds), on packages this test writes
// with zlib, so that each holds exactly the case it tests.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/cell_format.h"
#include "table/cell_reference.h"
#include "table/data_error.h"
#include "table/workbook_source.h"
#include "table/xstring_text.h"
#include "table/zip_archive.h"

namespace {

struct Part {
    Part(std::string partName, std::string partData, bool deflated = true,
         std::optional<std::uint64_t> declared = std::nullopt)
        : name(std::move(partName)), data(std::move(partData)), deflate(deflated), declaredSize(declared) {}

    std::string name;
    std::string data;
    bool deflate;
    // The inflated size the directory declares; none: the data's.
    std::optional<std::uint64_t> declaredSize;
};

void PutLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Deflated(const std::string& data) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A zip package of `parts`; with `zip64`, every size and offset in the
// directory is given in ZIP64's extra field and end records.
std::string Package(const std::vector<Part>& parts, bool zip64 = false) {
    std::string file;
    std::string directory;
    for (const Part& part : parts) {
        const std::string body = part.deflate ? Deflated(part.data) : part.data;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(part.data.data()), static_cast<uInt>(part.data.size())));
        const std::uint64_t size = part.declaredSize.value_or(part.data.size());
        const std::uint64_t offset = file.size();
        file += "PK\x03\x04";
        PutLittle(file, 20, 2);
        PutLittle(file, 0, 2);
        PutLittle(file, part.deflate ? 8 : 0, 2);
        PutLittle(file, 0, 4);
        PutLittle(file, crc, 4);
        PutLittle(file, body.size(), 4);
        PutLittle(file, size, 4);
        PutLittle(file, part.name.size(), 2);
        PutLittle(file, 0, 2);
        file += part.name;
        file += body;
        std::string extra;
        if (zip64) {
            PutLittle(extra, 1, 2);
            PutLittle(extra, 24, 2);
            PutLittle(extra, size, 8);
            PutLittle(extra, body.size(), 8);
            PutLittle(extra, offset, 8);
        }
        directory += "PK\x01\x02";
        PutLittle(directory, 45, 2);
        PutLittle(directory, 45, 2);
        PutLittle(directory, 0, 2);
        PutLittle(directory, part.deflate ? 8 : 0, 2);
        PutLittle(directory, 0, 4);
        PutLittle(directory, crc, 4);
        PutLittle(directory, zip64 ? 0xFFFFFFFF : body.size(), 4);
        PutLittle(directory, zip64 ? 0xFFFFFFFF : size, 4);
        PutLittle(directory, part.name.size(), 2);
        PutLittle(directory, extra.size(), 2);
        PutLittle(directory, 0, 2);
        PutLittle(directory, 0, 8);
        PutLittle(directory, zip64 ? 0xFFFFFFFF : offset, 4);
        directory += part.name;
        directory += extra;
    }
    const std::uint64_t directoryOffset = file.size();
    file += directory;
    if (zip64) {
        const std::uint64_t zip64End = file.size();
        file += "PK\x06\x06";
        PutLittle(file, 44, 8);
        PutLittle(file, 45, 2);
        PutLittle(file, 45, 2);
        PutLittle(file, 0, 8);
        PutLittle(file, parts.size(), 8);
        PutLittle(file, parts.size(), 8);
        PutLittle(file, directory.size(), 8);
        PutLittle(file, directoryOffset, 8);
        file += "PK\x06\x07";
        PutLittle(file, 0, 4);
        PutLittle(file, zip64End, 8);
        PutLittle(file, 1, 4);
    }
    file += "PK\x05\x06";
    PutLittle(file, 0, 4);
    PutLittle(file, zip64 ? 0xFFFF : parts.size(), 2);
    PutLittle(file, zip64 ? 0xFFFF : parts.size(), 2);
    PutLittle(file, zip64 ? 0xFFFFFFFF : directory.size(), 4);
    PutLittle(file, zip64 ? 0xFFFFFFFF : directoryOffset, 4);
    PutLittle(file, 0, 2);
    return file;
}

// A file in the working folder holding `bytes`, read from its start.
// (tmpfile() writes to the drive's root on Windows, which may be closed.)
class PackageFile {
public:
    explicit PackageFile(const std::string& bytes) : file_(std::fopen(kName, "w+b")) {
        if (file_ == nullptr) throw std::runtime_error("cannot create " + std::string(kName));
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::rewind(file_);
    }
    ~PackageFile() {
        std::fclose(file_);
        std::remove(kName);
    }
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;
    std::FILE* get() const { return file_; }

private:
    static constexpr const char* kName = "workbook_test.tmp";
    std::FILE* file_;
};

std::string ReadAll(const ZipArchive& archive, const std::string& name, std::uint64_t bound = 1 << 30) {
    const ZipEntry* entry = archive.Find(name);
    if (entry == nullptr) throw std::runtime_error("no part " + name);
    return ReadWholeEntry(archive, *entry, bound);
}

std::string ProblemOf(const std::string& bytes, const std::string& name, std::uint64_t bound = 1 << 30) {
    const PackageFile file(bytes);
    try {
        const ZipArchive archive(file.get());
        ReadAll(archive, name, bound);
    } catch (const ZipProblem& problem) {
        return problem.message;
    }
    return "";
}

TEST(CellReference, NamesEachColumnAsASpreadsheetDoes) {
    // The letters by hand at each place where one more letter starts.
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
    };
    for (const auto& [column, letters] : cases) {
        EXPECT_EQ(ColumnLetters(column), letters);
        EXPECT_EQ(ColumnOfReference(letters + "12"), column) << letters;
    }
    // Every column reads back as itself, and the names rise as strings of
    // one length do.
    for (std::size_t column = 1; column <= kSheetColumns; ++column) {
        ASSERT_EQ(ColumnOfReference(ColumnLetters(column)), column);
        if (column > 1 && ColumnLetters(column).size() == ColumnLetters(column - 1).size()) {
            ASSERT_LT(ColumnLetters(column - 1), ColumnLetters(column));
        }
    }
    EXPECT_EQ(ColumnOfReference("XFE1"), kSheetColumns + 1);
    EXPECT_EQ(ColumnOfReference("12"), 0u);
    // Small letters name no column; letters past a sheet's stop counting
    // before they could overflow.
    EXPECT_EQ(ColumnOfReference("b3"), 0u);
    EXPECT_EQ(ColumnOfReference("ZZZZZZZZZZZZZZZZZZZZ1"), kSheetColumns + 1);
    EXPECT_EQ(CellName(3, 1048576), "C1048576");
}

TEST(DataError, NamesALineARowOrACell) {
    struct Case {
        const char* file;
        TablePlace place;
        PlaceKind kind;
        const char* expected;
    };
    const char* const csv = "loads.csv";
    const char* const sheet = "loads.xlsx, sheet Loads";
    const Case cases[] = {
        // A delimited table names the line, whatever the column.
        {csv, {3, 0}, PlaceKind::kLine, "loads.csv:3: column Fy: no value"},
        {csv, {3, 2}, PlaceKind::kLine, "loads.csv:3: column Fy: no value"},
        {csv, {0, 2}, PlaceKind::kLine, "loads.csv: column Fy: no value"},
        // A sheet names the row, or the cell of a field.
        {sheet, {3, 0}, PlaceKind::kSheetRow, "loads.xlsx, sheet Loads, row 3: column Fy: no value"},
        {sheet, {3, 2}, PlaceKind::kSheetRow, "loads.xlsx, sheet Loads, cell B3: column Fy: no value"},
        {sheet,
         {1048576, 16384},
         PlaceKind::kSheetRow,
         "loads.xlsx, sheet Loads, cell XFD1048576: column Fy: no value"},
        {sheet, {0, 2}, PlaceKind::kSheetRow, "loads.xlsx, sheet Loads: column Fy: no value"},
    };
    for (const Case& c : cases) {
        const DataError error(c.file, c.place, "column Fy: no value", c.kind);
        EXPECT_EQ(error.Text(), c.expected);
        EXPECT_EQ(error.what(), std::string(c.expected));
    }
}

TEST(ZipArchive, ReadsStoredAndDeflatedPartsAndZip64) {
    const std::string big(300000, 'x');
    for (const bool zip64 : {false, true}) {
        const PackageFile file(Package({{"a.txt", "stored text", false}, {"b/c.xml", big + "<end/>"}}, zip64));
        const ZipArchive archive(file.get());
        ASSERT_EQ(archive.entries().size(), 2u);
        EXPECT_EQ(ReadAll(archive, "a.txt"), "stored text");
        EXPECT_EQ(ReadAll(archive, "b/c.xml"), big + "<end/>");
        EXPECT_EQ(archive.Find("missing"), nullptr);
    }
}

TEST(ZipArchive, RefusesWhatCannotBeRead) {
    const std::string whole = Package({{"a.txt", std::string(5000, 'a')}});
    const auto reason = [](const std::string& what) {
        return "a damaged or truncated package (" + what +
               "); save the workbook again in a spreadsheet program, or save it as CSV";
    };
    // Cut short: the end of the directory gone; the directory whole but a
    // part's data past the end of the file.
    EXPECT_EQ(ProblemOf(whole.substr(0, whole.size() / 2), "a.txt"), reason("no end of the central directory"));
    std::string gap = whole;
    gap.erase(40, 10);
    EXPECT_NE(ProblemOf(gap, "a.txt"), "");
    // A part whose data inflates past its declared size is stopped there;
    // one that declares a size over the bound is refused before inflating.
    EXPECT_EQ(ProblemOf(Package({{"a.txt", std::string(1 << 20, 'a'), true, 100}}), "a.txt"),
              reason("part a.txt inflates past its declared size"));
    EXPECT_EQ(ProblemOf(Package({{"a.txt", "short", true, std::uint64_t{3} << 30}}), "a.txt"),
              "part a.txt inflates to 3221225472 bytes, over the bound of 1073741824; save the loads as CSV");
    EXPECT_EQ(ProblemOf(Package({{"a.txt", "short", true, 9}}), "a.txt"),
              reason("part a.txt is shorter than its declared size"));
    std::string badCrc = Package({{"a.txt", "stored", false}});
    badCrc[30 + 5] = 'S';  // the stored data, after the local header and name
    EXPECT_EQ(ProblemOf(badCrc, "a.txt"), reason("part a.txt fails its CRC check"));
}

const char* const kContentTypes =
    "<?xml version=\"1.0\"?><Types><Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>";
const char* const kWorkbook =
    "<workbook xmlns:r=\"r\"><sheets><sheet name=\"P&amp;ID loads\" sheetId=\"1\" r:id=\"rId7\"/>"
    "<sheet name=\"Other\" sheetId=\"2\" r:id=\"rId8\"/></sheets></workbook>";
const char* const kRels =
    "<Relationships><Relationship Id=\"rId8\" Type=\"x/worksheet\" Target=\"worksheets/other.xml\"/>"
    "<Relationship Id=\"rId7\" Type=\"x/worksheet\" Target=\"/xl/worksheets/loads.xml\"/>"
    "<Relationship Id=\"rId9\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";

std::string Workbook(const std::string& sheetData, const std::string& sharedStrings) {
    return Package({{"[Content_Types].xml", kContentTypes},
                    {"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kRels},
                    {"xl/sharedStrings.xml", sharedStrings},
                    {"xl/worksheets/other.xml", "<worksheet><sheetData/></worksheet>"},
                    {"xl/worksheets/loads.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"}});
}

// Each record's raw text, "line: raw".
std::vector<std::string> RecordsOf(const std::string& sheetData, const std::string& sharedStrings = "<sst/>") {
    const PackageFile file(Workbook(sheetData, sharedStrings));
    WorkbookSource source(file.get(), "loads.xlsx");
    EXPECT_EQ(source.name(), "loads.xlsx, sheet P&ID loads");
    std::vector<std::string> records;
    Record record;
    while (source.Next(record)) records.push_back(std::to_string(record.line) + ": " + std::string(record.raw));
    return records;
}

std::string SheetProblem(const std::string& sheetData) {
    try {
        RecordsOf(sheetData);
    } catch (const DataError& error) {
        return error.Text();
    }
    return "";
}

TEST(WorkbookSource, GivesRowsAsASpreadsheetShowsThem) {
    const std::string shared =
        "<sst><si><t>Fx</t></si><si><r><t>F</t></r><r><rPr/><t xml:space=\"preserve\">y, &quot;N&quot;</t></r>"
        "<rPh><t>phonetic</t></rPh></si><si/><si><t>a&#10;b</t></si></sst>";
    const std::vector<std::string> expected = {
        "2: Fx,\"Fy, \"\"N\"\"\",,\"a\nb\"",
        "4: 1.5,,-2E-3,TRUE,#N/A,inline,x",
        "7: ,,,,,,,2",
    };
    EXPECT_EQ(RecordsOf("<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"s\"><v>1</v></c>"
                        "<c r=\"C2\" t=\"s\"><v>2</v></c><c r=\"D2\" t=\"s\"><v>3</v></c></row>"
                        "<row r=\"3\"><c r=\"A3\" s=\"1\"/></row>"
                        "<row r=\"4\"><c r=\"G4\" t=\"str\"><f>\"x\"</f><v>x</v></c><c r=\"A4\"><v>1.5</v></c>"
                        "<c r=\"C4\" t=\"n\"><v>-2E-3</v></c><c r=\"D4\" t=\"b\"><v>1</v></c>"
                        "<c r=\"E4\" t=\"e\"><v>#N/A</v></c><c r=\"F4\" t=\"inlineStr\"><is><r><t>in</t></r>"
                        "<r><t>line</t></r></is></c></row><row r=\"7\"><c r=\"H7\"><f>1+1</f><v>2</v></c></row>",
                        shared),
              expected);
}

TEST(Xstring, DecodesEachEscapeOnceAndLeavesTheRestAsWritten) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a_x000D_b", "a\rb"},
        {"_x0009__x000A_", "\t\n"},
        {"x_x00e9_ _x00E9_", "x\xC3\xA9 \xC3\xA9"},
        // An escaped underscore starts no escape: the text "_x0041_".
        {"_x005F_x0041_", "_x0041_"},
        {"__x0041_", "_A"},
        // A surrogate pair is one character, U+1F600; half of one stays.
        {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
        {"_xD83D_", "_xD83D_"},
        {"_xDE00_", "_xDE00_"},
        {"_xD83D__x0041_", "_xD83D_A"},
        // What is no escape stays as written.
        {"_x41_", "_x41_"},
        {"_x00G1_", "_x00G1_"},
        {"_x0041", "_x0041"},
        {"_X0041_", "_X0041_"},
        {"Nx0041_", "Nx0041_"},
        {"_x0041-", "_x0041-"},
        {"_x004", "_x004"},
        // The hexadecimal digits and the characters beside them.
        {"_x00a1__x00f1__x00A1__x00F1_", "\xC2\xA1\xC3\xB1\xC2\xA1\xC3\xB1"},
        {"_x00/1_", "_x00/1_"},
        {"_x00:1_", "_x00:1_"},
        {"_x00@1_", "_x00@1_"},
        {"_x00`1_", "_x00`1_"},
        {"_x00g1_", "_x00g1_"},
        // The surrogates' bounds: the first and last pair, a pair with text
        // after it, and the code units beside the surrogates.
        {"_xD800__xDC00_", "\xF0\x90\x80\x80"},
        {"_xDBFF__xDFFF_", "\xF4\x8F\xBF\xBF"},
        {"_xD83D__xDE00_z", "\xF0\x9F\x98\x80z"},
        {"_xDBFF_", "_xDBFF_"},
        {"_xDFFF_", "_xDFFF_"},
        {"_xD7FF_", "\xED\x9F\xBF"},
        {"_xE000_", "\xEE\x80\x80"},
        {"plain", "plain"},
    };
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(DecodeXstring(stored), shown) << stored;
        EXPECT_EQ(MayHoldXstringEscape(stored), stored.find("_x") != std::string::npos) << stored;
    }
}

TEST(WorkbookSource, DecodesEscapedStringsOfEveryKind) {
    // A shared string, an inline one, a rich text's runs across which the
    // escapes are decoded once joined, and a formula's text.
    const std::string shared =
        "<sst><si><t>Rev._x000D_B</t></si><si><r><t>N_x005F_</t></r><r><t>x0031_</t></r>"
        "<rPh><t>_x0041_</t></rPh></si></sst>";
    EXPECT_EQ(RecordsOf("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                        "<c r=\"C1\" t=\"inlineStr\"><is><t>a_x002C_b</t></is></c>"
                        "<c r=\"D1\" t=\"str\"><f>\"x\"</f><v>_x0022_q_x0022_</v></c></row>",
                        shared),
              (std::vector<std::string>{"1: \"Rev.\rB\",N_x0031_,\"a,b\",\"\"\"q\"\"\""}));
}

TEST(CellFormat, TellsDatesAndTimesFromNumbers) {
    using Kind = NumberFormatKind;
    const std::vector<std::pair<std::string, Kind>> codes = {
        {"yyyy-mm-dd", Kind::kDate},
        {"d-mmm", Kind::kDate},
        {"mmmm", Kind::kDate},
        {"[$-409]mmmm d, yyyy", Kind::kDate},
        {"h:mm AM/PM", Kind::kTime},
        {"mm:ss", Kind::kTime},
        {"yyyy-mm-dd h:mm:ss", Kind::kDateTime},
        {"[h]:mm:ss", Kind::kElapsed},
        {"[Red][<=100]0.0;[Blue]0.0", Kind::kNumber},
        {"0.00%", Kind::kNumber},
        {"\"$\"#,##0.00", Kind::kNumber},
        {"#,##0 \"days\"", Kind::kNumber},
        {"0.0\\d", Kind::kNumber},
        {"0.0_d*s", Kind::kNumber},
        {"0.00E+00", Kind::kNumber},
        {"General", Kind::kNumber},
        {"@", Kind::kNumber},
        // One letter alone, an empty bracket or quote, and what is left
        // unclosed.
        {"yy", Kind::kDate},
        {"dd", Kind::kDate},
        {"\"\"d", Kind::kDate},
        {"[]d", Kind::kDate},
        {"[]0", Kind::kNumber},
        {"0 \"d", Kind::kNumber},
        {"[d", Kind::kNumber},
        // Elapsed: one of h, m or s, repeated, in any case; anything else in
        // a bracket is no time.
        {"[mm]:ss", Kind::kElapsed},
        {"[ss]", Kind::kElapsed},
        {"[HH]", Kind::kElapsed},
        {"[hm]0", Kind::kNumber},
        {"[d]0", Kind::kNumber},
    };
    for (const auto& [code, kind] : codes) EXPECT_EQ(FormatCodeKind(code), kind) << code;
    const std::vector<std::pair<std::uint32_t, Kind>> ids = {
        {26, Kind::kNumber}, {0, Kind::kNumber},  {9, Kind::kNumber},  {13, Kind::kNumber},   {14, Kind::kDate},
        {17, Kind::kDate},   {18, Kind::kTime},   {21, Kind::kTime},   {22, Kind::kDateTime}, {27, Kind::kDate},
        {36, Kind::kDate},   {37, Kind::kNumber}, {44, Kind::kNumber}, {45, Kind::kTime},     {46, Kind::kElapsed},
        {47, Kind::kTime},   {48, Kind::kNumber}, {49, Kind::kNumber}, {50, Kind::kDate},     {58, Kind::kDate},
        {59, Kind::kNumber},
    };
    for (const auto& [id, kind] : ids) EXPECT_EQ(BuiltInFormatKind(id), kind) << id;
}

TEST(CellFormat, GivesASerialAsItsDate) {
    using Kind = NumberFormatKind;
    struct Case {
        double serial;
        Kind kind;
        bool date1904;
        std::optional<std::string> text;
    };
    // The dates by Python's datetime from 1899-12-30 and 1904-01-01.
    const Case cases[] = {
        {45293, Kind::kDate, false, "2024-01-02"},
        {45293.35416666666, Kind::kDateTime, false, "2024-01-02 08:30:00"},
        {0.3541666666666667, Kind::kTime, false, "08:30:00"},
        {45293.35416666666, Kind::kTime, false, "08:30:00"},
        {36525.99998842592, Kind::kDateTime, false, "1999-12-31 23:59:59"},
        // A time that rounds up to midnight is the next day's.
        {45293.999999999, Kind::kDateTime, false, "2024-01-03 00:00:00"},
        {0.999999999, Kind::kTime, false, "00:00:00"},
        {1.5, Kind::kElapsed, false, "36:00:00"},
        {2.999988425925926, Kind::kElapsed, false, "71:59:59"},
        // The 1900 system's first days, its 29 February 1900 and day 0.
        {1, Kind::kDate, false, "1900-01-01"},
        {59, Kind::kDate, false, "1900-02-28"},
        {60, Kind::kDate, false, "1900-02-29"},
        {61, Kind::kDate, false, "1900-03-01"},
        {31, Kind::kDate, false, "1900-01-31"},
        {32, Kind::kDate, false, "1900-02-01"},
        {0, Kind::kDate, false, "1900-01-00"},
        {2958465, Kind::kDate, false, "9999-12-31"},
        {2958466, Kind::kDate, false, std::nullopt},
        // A time of day has a day more: midnight after the last day.
        {2958466, Kind::kTime, false, "00:00:00"},
        {2958466.5, Kind::kTime, false, std::nullopt},
        {2958467, Kind::kTime, false, std::nullopt},
        {-1, Kind::kDate, false, std::nullopt},
        {-0.5, Kind::kTime, false, std::nullopt},
        // The 1904 system.
        {0, Kind::kDate, true, "1904-01-01"},
        {43831, Kind::kDate, true, "2024-01-02"},
        {43831.35416666666, Kind::kDateTime, true, "2024-01-02 08:30:00"},
        {2957003, Kind::kDate, true, "9999-12-31"},
        {2957004, Kind::kDate, true, std::nullopt},
        {2957004, Kind::kTime, true, "00:00:00"},
        {2957004.5, Kind::kTime, true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SerialText(c.serial, c.kind, c.date1904), c.text) << c.serial << (c.date1904 ? " (1904)" : "");
    }
}

// A calendar walked a day at a time, the Gregorian leap rule written out:
// the dates the serials must give, by another way than the reader's.
struct WalkedDay {
    int year;
    unsigned month;
    unsigned day;

    void Next() {
        static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const unsigned inMonth = month == 2 && leap ? 29 : kDays[month - 1];
        if (++day <= inMonth) return;
        day = 1;
        if (++month <= 12) return;
        month = 1;
        ++year;
    }

    std::string Text() const {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
        return text;
    }
};

TEST(CellFormat, GivesEveryDayOfBothSystemsAsTheCalendarCountsIt) {
    // The 1900 system from 1900-03-01 (serial 61, past its 29 February)
    // and the 1904 system from its day 0, each to 9999-12-31.
    const struct {
        bool date1904;
        double first;
        double last;
        WalkedDay start;
    } systems[] = {{false, 61, 2958465, {1900, 3, 1}}, {true, 0, 2957003, {1904, 1, 1}}};
    for (const auto& system : systems) {
        WalkedDay walked = system.start;
        std::size_t wrong = 0;
        for (double serial = system.first; serial <= system.last; ++serial, walked.Next()) {
            const std::optional<std::string> text = SerialText(serial, NumberFormatKind::kDate, system.date1904);
            if (text == walked.Text()) continue;
            if (++wrong <= 3) ADD_FAILURE() << serial << ": " << text.value_or("none") << ", not " << walked.Text();
        }
        EXPECT_EQ(wrong, 0u) << (system.date1904 ? "1904" : "1900");
        EXPECT_EQ(walked.Text(), "10000-01-01");
    }
}

// A workbook of one sheet whose cells have the styles of `cellXfs` (with
// the custom formats `numFmts`), in the 1904 date system with `date1904`.
std::string StyledWorkbook(const std::string& sheetData, const std::string& numFmts, const std::string& cellXfs,
                           bool date1904) {
    return Package(
        {{"[Content_Types].xml", kContentTypes},
         {"xl/workbook.xml", std::string("<workbook xmlns:r=\"r\">") +
                                 (date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>") +
                                 "<sheets><sheet name=\"Loads\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"sheet.xml\"/>"
          "<Relationship Id=\"rId2\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>"},
         {"xl/styles.xml", "<styleSheet><numFmts>" + numFmts +
                               "</numFmts><dxfs><dxf><numFmt numFmtId=\"164\" formatCode=\"yyyy\"/></dxf></dxfs>"
                               "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>" +
                               cellXfs + "</cellXfs></styleSheet>"},
         {"xl/sheet.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"}});
}

std::vector<std::string> StyledRecords(const std::string& package) {
    const PackageFile file(package);
    WorkbookSource source(file.get(), "loads.xlsx");
    std::vector<std::string> records;
    Record record;
    while (source.Next(record)) records.push_back(std::string(record.raw));
    return records;
}

TEST(WorkbookSource, GivesNumbersInDateStylesAsDates) {
    // Styles 0 to 6: General, the built-in date 14, a custom date and
    // time, the built-in percent 10, a custom time, a custom currency, and
    // a format 164 that only a differential format has (its dxfs out of
    // their order, before the cell styles), so no date. The 14 of
    // cellStyleXfs is no cell's style. A date is given to the second
    // whatever its format shows.
    const std::string numFmts =
        "<numFmt numFmtId=\"165\" formatCode=\"yyyy-mm-dd h:mm\"/><numFmt numFmtId=\"166\" "
        "formatCode=\"&quot;$&quot;#,##0.00\"/><numFmt numFmtId=\"167\" formatCode=\"h:mm:ss\"/>";
    const std::string cellXfs =
        "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"165\"/><xf numFmtId=\"10\"/>"
        "<xf numFmtId=\"167\"/><xf numFmtId=\"166\"/><xf numFmtId=\"164\"/>";
    const std::string row =
        "<row r=\"1\"><c r=\"A1\"><v>45293</v></c><c r=\"B1\" s=\"1\"><v>45293</v></c>"
        "<c r=\"C1\" s=\"2\"><v>45293.5</v></c><c r=\"D1\" s=\"3\"><v>0.25</v></c>"
        "<c r=\"E1\" s=\"4\"><v>0.75</v></c><c r=\"F1\" s=\"5\"><v>1234.5</v></c>"
        // A date style on a string, a boolean, a formula's date, a style
        // the part does not hold, a serial that is no date.
        "<c r=\"G1\" s=\"1\" t=\"inlineStr\"><is><t>45293</t></is></c><c r=\"H1\" s=\"1\" t=\"b\"><v>1</v></c>"
        "<c r=\"I1\" s=\"1\"><f>A1</f><v>45293</v></c><c r=\"J1\" s=\"9\"><v>45293</v></c>"
        "<c r=\"K1\" s=\"1\"><v>-3</v></c><c r=\"L1\" s=\"6\"><v>45293</v></c></row>";
    EXPECT_EQ(
        StyledRecords(StyledWorkbook(row, numFmts, cellXfs, false)),
        (std::vector<std::string>{"45293,2024-01-02,2024-01-02 12:00:00,0.25,18:00:00,1234.5,45293,TRUE,2024-01-02,"
                                  "45293,-3,45293"}));
    EXPECT_EQ(
        StyledRecords(StyledWorkbook(row, numFmts, cellXfs, true)),
        (std::vector<std::string>{"45293,2028-01-03,2028-01-03 12:00:00,0.25,18:00:00,1234.5,45293,TRUE,2028-01-03,"
                                  "45293,-3,45293"}));
}

TEST(WorkbookSource, ReadsStyleNumbersOfNineDigitsAtMost) {
    // Style 0, which a cell without s has, is a date here, and style 1 a
    // plain number; a style number
    // or a format number that is not one of up to nine digits names none,
    // and a cell of no style is a plain number.
    const std::string numFmts = "<numFmt numFmtId=\"165\" formatCode=\"yyyy-mm-dd\"/>";
    const std::string cellXfs =
        "<xf numFmtId=\"14\"/><xf numFmtId=\"0\"/><xf numFmtId=\"14x\"/><xf numFmtId=\"1:\"/>"
        "<xf numFmtId=\"165\"/><xf numFmtId=\"2.\"/><xf numFmtId=\"19\"/>";
    const std::string row =
        "<row r=\"1\"><c r=\"A1\"><v>45293</v></c><c r=\"B1\" s=\"1\"><v>45293</v></c>"
        "<c r=\"C1\" s=\"\"><v>45293</v></c><c r=\"D1\" s=\"1x\"><v>45293</v></c>"
        "<c r=\"E1\" s=\"000000004\"><v>45293</v></c><c r=\"F1\" s=\"0000000004\"><v>45293</v></c>"
        "<c r=\"G1\" s=\"2\"><v>45293</v></c><c r=\"H1\" s=\"3\"><v>45293</v></c>"
        "<c r=\"I1\" s=\"5\"><v>45293</v></c>"
        // The built-in time 19, and a date style on a value that is no
        // number, which stays as stored.
        "<c r=\"J1\" s=\"6\"><v>0.5</v></c><c r=\"K1\" s=\"0\"><v>12x</v></c></row>";
    EXPECT_EQ(
        StyledRecords(StyledWorkbook(row, numFmts, cellXfs, false)),
        (std::vector<std::string>{"2024-01-02,45293,45293,45293,2024-01-02,45293,45293,45293,45293,12:00:00,12x"}));
}

// The text of the DataError that opening the workbook `parts` throws.
std::string OpeningProblem(const std::vector<Part>& parts) {
    const PackageFile file(Package(parts));
    try {
        WorkbookSource source(file.get(), "loads.xlsx");
    } catch (const DataError& error) {
        return error.Text();
    }
    return "no error";
}

TEST(WorkbookSource, RefusesAPackageThatLacksAPartOfAWorkbook) {
    const Part types{"[Content_Types].xml", kContentTypes};
    const Part sheet{"xl/worksheets/loads.xml", "<worksheet><sheetData/></worksheet>"};
    const std::string oneSheet =
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Loads\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>";
    const std::string sheetRelation =
        "<Relationship Id=\"rId7\" Type=\"x/worksheet\" Target=\"/xl/worksheets/loads.xml\"/>";
    std::string manySheets = "<workbook xmlns:r=\"r\"><sheets>";
    for (int i = 0; i <= 4096; ++i) manySheets += "<sheet name=\"S" + std::to_string(i) + "\" r:id=\"rId7\"/>";
    manySheets += "</sheets></workbook>";
    const std::string damaged = "; save it again, or save it as CSV";
    const std::vector<std::pair<std::vector<Part>, std::string>> cases = {
        // The content types name a workbook part that is not there.
        {{types, sheet},
         "loads.xlsx: a zip file that is not a workbook (no workbook part); give a .xlsx workbook or a CSV table"},
        {{types,
          {"xl/workbook.xml", "<workbook><sheets/></workbook>"},
          {"xl/_rels/workbook.xml.rels", "<Relationships/>"}},
         "loads.xlsx: a workbook without a sheet; give a workbook with a sheet of loads"},
        {{types,
          {"xl/workbook.xml", manySheets},
          {"xl/_rels/workbook.xml.rels", "<Relationships>" + sheetRelation + "</Relationships>"},
          sheet},
         "loads.xlsx: a workbook of more than 4,096 sheets; save the loads as CSV"},
        // A sheet whose relationship is missing, or names no part there.
        {{types, {"xl/workbook.xml", oneSheet}, {"xl/_rels/workbook.xml.rels", "<Relationships/>"}, sheet},
         "loads.xlsx: a damaged workbook (the part of sheet Loads missing)" + damaged},
        {{types,
          {"xl/workbook.xml", oneSheet},
          {"xl/_rels/workbook.xml.rels", "<Relationships>" + sheetRelation + "</Relationships>"}},
         "loads.xlsx: a damaged workbook (the part of sheet Loads missing)" + damaged},
        // Styles and shared strings named but not there.
        {{types,
          {"xl/workbook.xml", oneSheet},
          {"xl/_rels/workbook.xml.rels",
           "<Relationships>" + sheetRelation +
               "<Relationship Id=\"rId2\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>"},
          sheet},
         "loads.xlsx: a damaged workbook (part xl/styles.xml missing)" + damaged},
        {{types,
          {"xl/workbook.xml", oneSheet},
          {"xl/_rels/workbook.xml.rels",
           "<Relationships>" + sheetRelation +
               "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"strings.xml\"/></Relationships>"},
          sheet},
         "loads.xlsx: a damaged workbook (part xl/strings.xml missing)" + damaged},
    };
    for (const auto& [parts, message] : cases) EXPECT_EQ(OpeningProblem(parts), message);
}

TEST(WorkbookSource, RefusesCellsItCannotRead) {
    EXPECT_EQ(SheetProblem("<row r=\"3\"><c r=\"B3\"><f>1+1</f></c></row>"),
              "loads.xlsx, sheet P&ID loads, cell B3: a formula without a value; open and save the workbook in a "
              "spreadsheet program, or give the value");
    EXPECT_EQ(SheetProblem("<row r=\"3\"><c r=\"B3\" t=\"s\"><v>5</v></c></row>"),
              "loads.xlsx, sheet P&ID loads, cell B3: a shared string 5 that the workbook does not hold; save it "
              "again, or save it as CSV");
    // A cell of 1.5 MB that deflates to a few kilobytes stops at its bound.
    EXPECT_EQ(SheetProblem("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>" + std::string(1500000, '7') +
                           "</t></is></c></row>"),
              "loads.xlsx, sheet P&ID loads, row 2: a damaged workbook (part xl/worksheets/loads.xml: a text longer "
              "than 1 MiB); save it again, or save it as CSV");
    EXPECT_EQ(SheetProblem("<row r=\"2\"><c r=\"A2\"><v>" + std::string(200000, '7') + "</v></c></row>"),
              "loads.xlsx, sheet P&ID loads, row 2: a damaged workbook (cell A2 holds more than 128 KiB of text); "
              "save it again, or save it as CSV");
    EXPECT_EQ(SheetProblem("<row r=\"5\"><c r=\"A5\"><v>1</v></c></row><row r=\"4\"><c r=\"A4\"><v>1</v></c></row>"),
              "loads.xlsx, sheet P&ID loads, row 5: a damaged workbook (a row numbered 4 after row 5); save it "
              "again, or save it as CSV");
    EXPECT_EQ(SheetProblem("<row r=\"2\"><c r=\"XFE2\"><v>1</v></c></row>"),
              "loads.xlsx, sheet P&ID loads, row 2: a damaged workbook (a cell reference XFE2 outside a sheet); "
              "save it again, or save it as CSV");
}

// A workbook of five sheets in this order: notes, a chart sheet, limits and
// loads (each with a header holding Fx) and angles.
std::string FiveSheets() {
    const auto sheet = [](const std::string& rows) {
        return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
    };
    const auto cell = [](const std::string& reference, const std::string& text) {
        return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    return Package(
        {{"[Content_Types].xml", kContentTypes},
         {"xl/workbook.xml",
          "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Notes\" r:id=\"r1\"/><sheet name=\"Chart\" r:id=\"r2\"/>"
          "<sheet name=\"Limits\" r:id=\"r3\"/><sheet name=\"Loads\" r:id=\"r4\"/>"
          "<sheet name=\"Angles\" r:id=\"r5\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships><Relationship Id=\"r1\" Type=\"x/worksheet\" Target=\"notes.xml\"/>"
          "<Relationship Id=\"r2\" Type=\"x/chartsheet\" Target=\"chart.xml\"/>"
          "<Relationship Id=\"r3\" Type=\"x/worksheet\" Target=\"limits.xml\"/>"
          "<Relationship Id=\"r4\" Type=\"x/worksheet\" Target=\"loads.xml\"/>"
          "<Relationship Id=\"r5\" Type=\"x/worksheet\" Target=\"angles.xml\"/></Relationships>"},
         {"xl/notes.xml", sheet("<row r=\"1\">" + cell("A1", "notes") + "</row>")},
         {"xl/chart.xml", "<chartsheet/>"},
         {"xl/limits.xml", sheet("<row r=\"1\">" + cell("A1", "Fx") + "</row>")},
         {"xl/loads.xml", sheet("<row r=\"1\">" + cell("A1", "Title") + "</row><row r=\"3\">" + cell("A3", "Fx") +
                                "</row><row r=\"4\"><c r=\"A4\"><v>5</v></c></row>")},
         {"xl/angles.xml", sheet("<row r=\"1\">" + cell("A1", "Angle") + "</row>")}});
}

// The layout whose header holds `name`.
TableLayout HeaderOf(const std::string& name) {
    TableLayout layout;
    layout.isHeader = [name](const std::vector<std::string>& cells) { return !cells.empty() && cells.front() == name; };
    return layout;
}

bool IsLimits(std::string_view name) { return name == "Limits"; }

// The sheet that `choice` picks with the header `header`, or the problem:
// its kind, what was given and the sheets looked at.
std::string Picked(const SheetChoice& choice, const std::string& header = "Fx") {
    const PackageFile file(FiveSheets());
    try {
        const WorkbookSource source(file.get(), "book.xlsx", HeaderOf(header), choice);
        return source.name();
    } catch (const ::SheetProblem& problem) {
        std::string text = "problem " + std::to_string(static_cast<int>(problem.kind())) + " " + problem.given() + ":";
        for (const std::string& name : problem.lookedAt()) text += " " + name;
        return text;
    }
}

TEST(WorkbookSource, PicksTheSheetGivenOrTheFirstWithTheHeader) {
    using Kind = ::SheetProblem::Kind;
    const auto problem = [](Kind kind, const std::string& rest) {
        return "problem " + std::to_string(static_cast<int>(kind)) + " " + rest;
    };
    SheetChoice choice;
    // Looking: the notes and the chart sheet passed over.
    EXPECT_EQ(Picked(choice), "book.xlsx, sheet Limits");
    choice.passedOver = IsLimits;
    EXPECT_EQ(Picked(choice), "book.xlsx, sheet Loads");
    choice.passedOver = nullptr;
    choice.taken = {"Limits"};
    EXPECT_EQ(Picked(choice), "book.xlsx, sheet Loads");
    // A sheet of the preferred name whatever its header.
    choice = {};
    choice.preferred = [](std::string_view name) { return name == "Angles"; };
    EXPECT_EQ(Picked(choice), "book.xlsx, sheet Angles");
    // No header: the sheets looked at; a single one is read as it is.
    choice = {};
    EXPECT_EQ(Picked(choice, "Nope"), problem(Kind::kNoHeader, ": Notes Limits Loads Angles"));
    choice.taken = {"Notes", "Limits", "Angles"};
    EXPECT_EQ(Picked(choice, "Nope"), "book.xlsx, sheet Loads");
    choice.taken.push_back("Loads");
    EXPECT_EQ(Picked(choice, "Nope"), problem(Kind::kNoHeader, ":"));
    // Given: by its name in any case, else by its number; over every rule
    // of looking.
    for (const char* given : {"loads", "LOADS", "4"}) {
        choice = {};
        choice.given = given;
        choice.passedOver = [](std::string_view) { return true; };
        EXPECT_EQ(Picked(choice, "Nope"), "book.xlsx, sheet Loads") << given;
    }
    for (const char* given : {"0", "6", "Lods", "-1", "4.0"}) {
        choice.given = given;
        EXPECT_EQ(Picked(choice), problem(Kind::kUnknown, std::string(given) + ":")) << given;
    }
    choice.given = "2";
    EXPECT_EQ(Picked(choice), problem(Kind::kNotWorksheet, "Chart:"));
}

TEST(WorkbookSource, ReadsTheSheetPickedFromItsHeader) {
    const PackageFile file(FiveSheets());
    WorkbookSource source(file.get(), "book.xlsx", HeaderOf("Fx"), SheetChoice{"Loads", {}, {}, {}});
    ASSERT_EQ(source.linesBeforeHeader().size(), 1u);
    EXPECT_EQ(source.linesBeforeHeader()[0].text, "Title");
    EXPECT_EQ(source.linesBeforeHeader()[0].emptyLinesAfter, 1u);
    Record record;
    std::vector<std::string> records;
    while (source.Next(record)) records.push_back(std::to_string(record.line) + ": " + std::string(record.raw));
    EXPECT_EQ(records, (std::vector<std::string>{"3: Fx", "4: 5"}));
    EXPECT_EQ(source.sheetName(), "Loads");
}

TEST(WorkbookSource, ListsItsWorksheets) {
    const PackageFile file(FiveSheets());
    EXPECT_EQ(WorkbookSource::WorksheetNames(file.get(), "book.xlsx"),
              (std::vector<std::string>{"Notes", "Limits", "Loads", "Angles"}));
}

}  // namespace
