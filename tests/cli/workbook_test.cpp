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

#include "table/data_error.h"
#include "table/workbook_source.h"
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
