// The converter's table pieces that other readers share: column names with
// units, numbers with either decimal mark, UTF-16 text, records and fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "angles_by_key.h"
#include "column_name.h"
#include "converter_error.h"
#include "field_message.h"
#include "keyed_table.h"
#include "record_reader.h"
#include "table_number.h"
#include "utf16_text.h"

namespace {

struct NameCase {
    const char* text;
    const char* name;
    const char* unit;
    const char* suffix;
};

const NameCase kNames[] = {
    {"Fx", "Fx", "", ""},
    {" FX (N) ", "FX", "N", " (N)"},
    {"Fx [kN]", "Fx", "kN", " [kN]"},
    {"MX(N.m)", "MX", "N.m", "(N.m)"},
    {"MZ [N\xC2\xB7m]", "MZ", "N\xC2\xB7m", " [N\xC2\xB7m]"},
    {"Angle [\xC2\xB0]", "Angle", "\xC2\xB0", " [\xC2\xB0]"},
    {"Force (X) (N)", "Force (X)", "N", " (N)"},
    {"Fx ( kN )", "Fx", "kN", " ( kN )"},
    {"(N)", "(N)", "", ""},      // no name before the unit: all name
    {"Fx (N", "Fx (N", "", ""},  // not closed
    {"Fx [N)", "Fx [N)", "", ""},
    {"", "", "", ""},
};

TEST(ColumnName, SplitsNameAndUnit) {
    for (const NameCase& c : kNames) {
        const ColumnName column = SplitColumnName(c.text);
        EXPECT_EQ(column.name, c.name) << c.text;
        EXPECT_EQ(column.unit, c.unit) << c.text;
        EXPECT_EQ(column.suffix, c.suffix) << c.text;
    }
}

struct MatchCase {
    const char* text;
    const char* name;
    bool matches;
};

// clang-format off
const MatchCase kMatches[] = {
    {"fx", "Fx", true},
    {"\xC2\xA0" "FX (N)", "Fx", true},
    {"Fx [kN]", "FX", true},
    {"Force (X)", "Force (X)", true},
    {"Force (X) [N]", "Force (X)", true},
    {"Fxx", "Fx", false},
    {"F x", "Fx", false},
    {"LocalFx (N)", "Fx", false},
};
// clang-format on

TEST(ColumnName, MatchesCaseBlindWithUnits) {
    for (const MatchCase& c : kMatches) EXPECT_EQ(IsColumnNamed(c.text, c.name), c.matches) << c.text;
}

struct NumberCase {
    const char* text;
    char mark;
    std::optional<double> value;
};

// Values chosen to be exact in binary, so the expectation is the decimal
// text itself.
// clang-format off
const NumberCase kNumbers[] = {
    {"-1523.5", '.', -1523.5},
    {"-1523,5", ',', -1523.5},
    {" 0,25 ", ',', 0.25},
    {"\xE2\x88\x92" "12.5", '.', -12.5},
    {"\xE2\x88\x92" "12,5", ',', -12.5},
    {"1e\xE2\x88\x92" "3", '.', 1e-3},
    {"1,5e3", ',', 1500.0},
    {",5", ',', 0.5},
    {"1,5", '.', std::nullopt},
    {"1.5", ',', std::nullopt},      // a full stop with a decimal comma
    {"1,523", '.', std::nullopt},    // thousands, or a decimal comma: ambiguous
    {"1 523", '.', std::nullopt},
    {"1 523", ',', std::nullopt},
    {"1.523,5", ',', std::nullopt},
    {"1,523.5", '.', std::nullopt},
    {"1,5,2", ',', std::nullopt},
    {"\xE2\x88\x92\xE2\x88\x92" "1", '.', std::nullopt},
    {"\xE2\x88" "1", '.', std::nullopt},  // a cut U+2212
    {"", ',', std::nullopt},
};
// clang-format on

TEST(TableNumber, ReadsEitherDecimalMark) {
    std::string scratch;
    for (const NumberCase& c : kNumbers) {
        EXPECT_EQ(ReadTableNumber(c.text, c.mark, scratch), c.value) << c.text << " with " << c.mark;
    }
}

TEST(TableNumber, HintsAtTheOtherMark) {
    std::string scratch;
    EXPECT_EQ(OtherDecimalMarkHint("-1523,5", '.', '\t', scratch), "use --decimal , for a decimal comma");
    EXPECT_EQ(OtherDecimalMarkHint("1.5", ',', ';', scratch), "use --decimal . for a decimal point");
    EXPECT_EQ(OtherDecimalMarkHint("1.523,5", ',', ';', scratch), "");
    EXPECT_EQ(OtherDecimalMarkHint("12 kN", '.', '\t', scratch), "");
    // A comma table cannot take a decimal comma: no hint towards it.
    EXPECT_EQ(OtherDecimalMarkHint("-1523,5", '.', ',', scratch), "");
}

struct HintCase {
    const char* field;
    char mark;
    const char* hint;  // after "column Fx: "<field>" is not a number"
};

// What a load field that is no number is told, in a tab-separated table.
// clang-format off
const HintCase kHints[] = {
    {"1,5", '.', "; use --decimal , for a decimal comma"},
    {"1,523", '.', "; use --decimal , for a decimal comma"},  // may be a decimal
    {"1.523,5", '.', "; write it without thousands separators"},
    {"1.523,5", ',', "; write it without thousands separators"},
    {"-1,234,567", '.', "; write it without thousands separators"},
    {"12 500", ',', "; write it without thousands separators"},
    {"1'523.25", '.', "; write it without thousands separators"},
    {"12\xC2\xA0" "500", '.', "; write it without thousands separators"},
    {"1,52", '.', "; use --decimal , for a decimal comma"},     // a group of two: a decimal
    {"1.5234,5", ',', ""},
    {"1.523.5", '.', ""},
    {"1500 N", '.', "; write units in the header, Fx (N), or in a units row"},
    {" -2,5kN.m ", ',', "; write units in the header, Fx (kN.m), or in a units row"},
    {"3 N\xC2\xB7m", '.', "; write units in the header, Fx (N\xC2\xB7m), or in a units row"},
    {"12 kN 5", '.', ""},  // a digit in the unit
    {"1e", '.', ""},       // an exponent without digits, not a unit e
    {"N", '.', ""},
    {"1 (N)", '.', ""},
};
// clang-format on

TEST(FieldMessage, SaysWhatToDo) {
    for (const HintCase& c : kHints) {
        const std::string field = c.field;
        EXPECT_EQ(LoadNotANumberMessage("Fx", field, c.mark, '\t'),
                  "column Fx: \"" + field + "\" is not a number" + c.hint)
            << field;
    }
    // Units go in a load table's header or units row; a keyed table has no
    // units row, and is told nothing about them.
    EXPECT_EQ(NotANumberMessage("M", "5 kNm", '.', ','), "column M: \"5 kNm\" is not a number");
    EXPECT_EQ(LoadNotANumberMessage("Fx", " ", '.', ','), "column Fx: no value");
}

TEST(Utf16Text, RoundTripsEveryUnit) {
    // "Fx" U+00B7 U+20AC, a pair for U+1D11E, a lone low and a lone high surrogate.
    const std::string little("F\0x\0\xB7\0\xAC\x20\x34\xD8\x1E\xDD\x01\xDC\x02\xD8", 16);
    std::string text;
    ASSERT_EQ(DecodeUtf16(little, TextEncoding::kUtf16LittleEndian, text, true), little.size());
    EXPECT_EQ(text, "Fx\xC2\xB7\xE2\x82\xAC\xF0\x9D\x84\x9E\xED\xB0\x81\xED\xA0\x82");
    std::string back;
    ASSERT_EQ(EncodeUtf16(text, TextEncoding::kUtf16LittleEndian, back), text.size());
    EXPECT_EQ(back, little);

    std::string big;
    EncodeUtf16(text, TextEncoding::kUtf16BigEndian, big);
    std::string again;
    ASSERT_EQ(DecodeUtf16(big, TextEncoding::kUtf16BigEndian, again, true), big.size());
    EXPECT_EQ(again, text);
}

TEST(Utf16Text, WaitsForTheRestOfACharacter) {
    std::string text;
    // An odd byte, and a high surrogate whose partner has not come yet.
    EXPECT_EQ(DecodeUtf16(std::string("A\0B", 3), TextEncoding::kUtf16LittleEndian, text), 2u);
    EXPECT_EQ(DecodeUtf16(std::string("A\0\x34\xD8", 4), TextEncoding::kUtf16LittleEndian, text), 2u);
    std::string out;
    EXPECT_EQ(EncodeUtf16("A\xE2\x82", TextEncoding::kUtf16LittleEndian, out), 1u);
    EXPECT_EQ(EncodingOfStart("\xFF\xFE"
                              "F"),
              TextEncoding::kUtf16LittleEndian);
    EXPECT_EQ(EncodingOfStart("\xFE\xFF"), TextEncoding::kUtf16BigEndian);
    EXPECT_EQ(EncodingOfStart("\xEF\xBB\xBF"), TextEncoding::kUtf8);
}

// A file in the working folder holding `bytes`, read from its start.
// (tmpfile() writes to the drive's root on Windows, which may be closed.)
class TableFile {
public:
    explicit TableFile(const std::string& bytes) : file_(std::fopen(kName, "w+b")) {
        if (file_ == nullptr) throw std::runtime_error("cannot create " + std::string(kName));
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::rewind(file_);
    }
    ~TableFile() {
        std::fclose(file_);
        std::remove(kName);
    }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;
    std::FILE* get() const { return file_; }

private:
    static constexpr const char* kName = "table_pieces_test.tmp";
    std::FILE* file_;
};

// Fields are found eight bytes at a time, the last few bytes of the buffer
// one by one. Fields of every length from 0 to 17 side by side put the
// delimiter and the line end on every place of a word; the table is read
// through buffers from 1 byte up, so that the buffer's end falls everywhere
// too, and ends without a line end.
TEST(RecordReader, FindsFieldsOfEveryLength) {
    std::vector<std::vector<std::string>> rows;
    std::string bytes = "a;b;c\n";
    for (std::size_t first = 0; first <= 17; ++first) {
        for (std::size_t second = 0; second <= 17; ++second) {
            rows.push_back({std::string(first, '1'), std::string(second, '2'), std::string((first + second) % 9, '3')});
            bytes +=
                rows.back()[0] + ";" + rows.back()[1] + ";" + rows.back()[2] + (rows.size() % 5 == 0 ? "\r\n" : "\n");
        }
    }
    rows.push_back({"4", "", "end"});
    bytes += "4;;end";
    for (const std::size_t blockSize :
         {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}, std::size_t{100}, RecordReader::kBlockSize}) {
        TableFile file(bytes);
        RecordReader reader(file.get(), "fields.csv", blockSize);
        ASSERT_EQ(reader.delimiter(), ';');
        Record record;
        ASSERT_TRUE(reader.Next(record));  // the header
        std::string scratch;
        for (const std::vector<std::string>& row : rows) {
            ASSERT_TRUE(reader.Next(record)) << "block size " << blockSize;
            ASSERT_EQ(record.fields.size(), 3u) << record.raw;
            for (std::size_t f = 0; f < 3; ++f) {
                ASSERT_EQ(FieldText(record.fields[f], scratch), row[f])
                    << "block size " << blockSize << ", " << record.raw;
            }
        }
        EXPECT_FALSE(reader.Next(record));
    }
}

TEST(KeyedTable, ReadsASpreadsheetTable) {
    // Semicolons, a byte-order mark, CRLF, a decimal comma, a blank row, a
    // quoted key with blanks around it.
    TableFile file(
        "\xEF\xBB\xBFItem;Node;Angle [\xC2\xB0]\r\n1;N10;30,5\r\n;;\r\n2;\" N20 \";\xE2\x88\x92"
        "45\r\n");
    const KeyedTable table(file.get(), "angles.csv", "node", std::nullopt);
    EXPECT_EQ(table.keyColumn(), 1u);
    EXPECT_EQ(table.decimalMark(), ',');
    ASSERT_EQ(table.rows().size(), 2u);
    EXPECT_EQ(table.rows()[1].key, "N20");
    EXPECT_EQ(table.rows()[1].lines[2], 4u);
    EXPECT_EQ(table.Number(table.rows()[0], 2), 30.5);

    const AnglesByKey angles(table, "");
    EXPECT_EQ(angles.keyName(), "Node");
    EXPECT_EQ(angles.Find(" N10 "), 30.5);
    EXPECT_EQ(angles.Find("N20"), -45.0);
    EXPECT_EQ(angles.Find("n10"), std::nullopt);  // keys match as written
}

TEST(KeyedTable, ReadsUtf16) {
    const std::string text = "Node\tAngle\r\nN10\t90\r\n";
    std::string bytes = "\xFF\xFE";
    for (const char c : text) bytes += std::string{c, '\0'};
    TableFile file(bytes);
    const KeyedTable table(file.get(), "angles.txt", "", std::nullopt);
    EXPECT_EQ(AnglesByKey(table, "").Find("N10"), 90.0);
}

struct RefusalCase {
    const char* table;
    const char* key;
    const char* message;
};

const RefusalCase kRefusals[] = {
    {"Node,Angle\nN10,30\nN10,31\n", "", "angles.csv:3: key \"N10\" has another angle on line 2"},
    {"Node,Angle\nN10,30\n,45\n", "", "angles.csv:3: column Node: no key"},
    {"Node,Angle\nN10,x\n", "", "angles.csv:2: column Angle: \"x\" is not a number"},
    {"Node,Angle\nN10,\n", "", "angles.csv:2: column Angle: no value"},
    {"Node,Angle\nN10,30,1\n", "", "angles.csv:2: 3 fields where the header has 2"},
    {"Node,Rotation\nN10,30\n", "", "angles.csv:1: missing column Angle; the header has \"Node\", \"Rotation\""},
    {"Node,Angle\nN10,30\n", "Tag", "angles.csv:1: missing key column Tag; the header has \"Node\", \"Angle\""},
    {"", "", "angles.csv: no header line"},
};

TEST(KeyedTable, RefusesWithThePlace) {
    for (const RefusalCase& c : kRefusals) {
        TableFile file(c.table);
        try {
            const KeyedTable table(file.get(), "angles.csv", c.key, std::nullopt);
            const AnglesByKey angles(table, "");
            ADD_FAILURE() << "no refusal of " << c.table;
        } catch (const ConverterError& error) {
            EXPECT_EQ(error.message(), c.message) << c.table;
            EXPECT_EQ(error.status(), ExitStatus::kData);
        }
    }
}

}  // namespace
