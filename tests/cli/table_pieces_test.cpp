// The converter's table pieces that other readers share: column names with
// units, numbers with either decimal mark, UTF-16 text, records and fields,
// the output buffer that writes UTF-16, and the count of the rows a
// conversion gave results.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "converter_error.h"
#include "loads/allowables_name.h"
#include "loads/angles_by_key.h"
#include "loads/companion_rows.h"
#include "loads/load_field_message.h"
#include "loads/record_kind.h"
#include "loads/table_conversion.h"
#include "loads/table_header.h"
#include "output/output_buffer.h"
#include "table/column_name.h"
#include "table/data_error.h"
#include "table/field_message.h"
#include "table/key_index.h"
#include "table/keyed_table.h"
#include "table/near_key.h"
#include "table/record_reader.h"
#include "table/table_number.h"
#include "table/utf16_text.h"
#include "table/utf8_text.h"
#include "table/windows1252_text.h"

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
    {"1.523,5", ',', 1523.5},        // both marks, in this order: thousands
    {"1,523.5", '.', 1523.5},
    {" -12,345,678.9 ", '.', -12345678.9},
    {"\xE2\x88\x92" "1.234.567,25", ',', -1234567.25},
    {"+999,999.999", '.', 999999.999},
    {"1,523.5", ',', std::nullopt},  // the marks the other way round
    {"1.523,5", '.', std::nullopt},
    {"12,345,678", '.', std::nullopt},  // no decimal mark: not sure
    {"1,52.5", '.', std::nullopt},
    {"1,5234.5", '.', std::nullopt},
    {"1234,567.5", '.', std::nullopt},
    {"1,234.", '.', std::nullopt},
    {"1,234.5e3", '.', std::nullopt},
    {",234.5", '.', std::nullopt},
    {"1,5,2", ',', std::nullopt},
    {"\xE2\x88\x92\xE2\x88\x92" "1", '.', std::nullopt},
    {"\xE2\x88" "1", '.', std::nullopt},  // a cut U+2212
    {"", ',', std::nullopt},
    // Past the exact short path (more than 19 digits, a power of ten past
    // 1e22), where the general conversion reads the mark and the minus: the
    // compiler's correctly rounded literal.
    {"1,5e\xE2\x88\x92" "30", ',', 1.5e-30},
    {"\xE2\x88\x92" "2,5E+40", ',', -2.5e40},
    {"0,12345678901234567890123", ',', 0.12345678901234567890123},
    {"1e\xE2\x88\x92" "400", '.', 0.0},
    {"1,5e\xE2\x88\x92" "30", '.', std::nullopt},
};
// clang-format on

TEST(RecordKind, DigitsOfAnyScript) {
    // Unicode's decimal digits (category Nd): ASCII, Arabic-Indic three,
    // full-width five, Devanagari zero, the first and last mathematical
    // digits; and characters next to them that are none: superscript two
    // and the vulgar half (numbers, not decimal digits), the colon after
    // "9", U+FF1A after full-width nine, U+1D800 after the mathematical run.
    for (const char* text : {"7", "x 0", "\u0663", "\uff15", "\u0966", "\U0001D7CE", "\U0001D7FF", "N\uff19m"}) {
        EXPECT_TRUE(HoldsDigit(text)) << text;
    }
    for (const char* text : {"", "kN", "#N/A", "-", ":", "\u00b2", "\u00bd", "\uff1a", "\U0001D800", "\xff\xfe"}) {
        EXPECT_FALSE(HoldsDigit(text)) << text;
    }
}

// Each run of Unicode 14's decimal digits, its first character and its
// length, as Python 3.11's unicodedata lists category Nd.
// clang-format off
const std::pair<char32_t, int> kDecimalDigitRuns[] = {
    {0x30, 10}, {0x660, 10}, {0x6F0, 10}, {0x7C0, 10}, {0x966, 10}, {0x9E6, 10}, {0xA66, 10}, {0xAE6, 10},
    {0xB66, 10}, {0xBE6, 10}, {0xC66, 10}, {0xCE6, 10}, {0xD66, 10}, {0xDE6, 10}, {0xE50, 10}, {0xED0, 10},
    {0xF20, 10}, {0x1040, 10}, {0x1090, 10}, {0x17E0, 10}, {0x1810, 10}, {0x1946, 10}, {0x19D0, 10}, {0x1A80, 10},
    {0x1A90, 10}, {0x1B50, 10}, {0x1BB0, 10}, {0x1C40, 10}, {0x1C50, 10}, {0xA620, 10}, {0xA8D0, 10}, {0xA900, 10},
    {0xA9D0, 10}, {0xA9F0, 10}, {0xAA50, 10}, {0xABF0, 10}, {0xFF10, 10}, {0x104A0, 10}, {0x10D30, 10},
    {0x11066, 10}, {0x110F0, 10}, {0x11136, 10}, {0x111D0, 10}, {0x112F0, 10}, {0x11450, 10}, {0x114D0, 10},
    {0x11650, 10}, {0x116C0, 10}, {0x11730, 10}, {0x118E0, 10}, {0x11950, 10}, {0x11C50, 10}, {0x11D50, 10},
    {0x11DA0, 10}, {0x16A60, 10}, {0x16AC0, 10}, {0x16B50, 10}, {0x1D7CE, 50}, {0x1E140, 10}, {0x1E2F0, 10},
    {0x1E950, 10}, {0x1FBF0, 10},
};
// clang-format on

// Every character but the surrogates, which UTF-8 cannot hold.
TEST(RecordKind, EveryDecimalDigitAndNoOther) {
    std::vector<bool> digit(0x110000, false);
    for (const auto& [first, length] : kDecimalDigitRuns) {
        for (int i = 0; i < length; ++i) digit[first + static_cast<char32_t>(i)] = true;
    }
    std::string text;
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        text.assign("x");
        AppendUtf8(c, text);
        ASSERT_EQ(HoldsDigit(text), digit[c]) << std::hex << static_cast<unsigned long>(c);
    }
}

TEST(RecordKind, OneRuleForEveryPlace) {
    TableColumns columns;
    columns.components = {1, 2, 3, 4, 5, 6};
    columns.width = 8;
    const RecordClassifier kinds(columns, '.');
    using Fields = std::vector<std::string>;
    constexpr RecordPlace kBefore = RecordPlace::kBeforeHeader;
    constexpr RecordPlace kBreak = RecordPlace::kInPageBreak;
    constexpr RecordPlace kFirst = RecordPlace::kRightAfterHeader;
    constexpr RecordPlace kAmong = RecordPlace::kAmongRows;
    struct Case {
        Fields fields;
        RecordPlace place;
        RecordKind kind;
    };
    const Case cases[] = {
        {{"", " ", ""}, kFirst, RecordKind::kBlank},
        {{"", "\xc2\xa0", "", "", "", "", "", ""}, kAmong, RecordKind::kBlank},
        {{"A-101", "1", "2", "3", "4", "5", "6"}, kBefore, RecordKind::kLoadRow},
        {{"A-101", "1", "2", "3", "4", "5", "6"}, kBreak, RecordKind::kLoadRow},
        // Four load cells with digits, read or not, are most of them.
        {{"N1", "1500 N", "1,5", "\uff15", "x", "4"}, kBreak, RecordKind::kLoadRow},
        {{"Pump", " case 2", " 2024-01-02", " rev 3"}, kBefore, RecordKind::kTitleOrNote},
        {{"Pump", " case 2", " 2024-01-02", " rev 3"}, kAmong, RecordKind::kLoadRow},
        // A number and blanks only, in all six: a row for --empty-as-zero.
        {{"N1", "99999", "", "", " ", "", ""}, kBefore, RecordKind::kLoadRow},
        {{"N1", "99999", "", "", " ", ""}, kBefore, RecordKind::kTitleOrNote},
        {{"", "N", "kN", "lbf", "N.m", "KN-M", "ft-lb", "deg"}, kFirst, RecordKind::kUnitsRow},
        {{"", "N", "kN", "lbf", "N.m", "KN-M", "ft-lb", "deg"}, kBefore, RecordKind::kTitleOrNote},
        {{"", "N", "kN", "lbf", "N.m", "KN-M", "ft-lb", "deg"}, kAmong, RecordKind::kLoadRow},
        // Words are units to be checked; blank cells are left to the header.
        {{"", "local", "local", "local", "local", "local", "local"}, kFirst, RecordKind::kUnitsRow},
        {{"", "N", "N", "", "N.m", "N.m", "N.m"}, kFirst, RecordKind::kUnitsRow},
        {{"", " ", "", "", "N.m", "N.m"}, kFirst, RecordKind::kUnitsRow},
        // Errors, dashes, digits and loads blank but the key are no units.
        {{"10", "#N/A", "#N/A", "#N/A", "#N/A", "#N/A", "#N/A"}, kFirst, RecordKind::kLoadRow},
        {{"10", "N", "N", "N", "N.m", "N.m", "#DIV/0!"}, kFirst, RecordKind::kLoadRow},
        {{"10", "-", "-", "-", "-", "-", "-"}, kFirst, RecordKind::kLoadRow},
        {{"", "N", "N", "N", "N.m", "N.m", "N2"}, kFirst, RecordKind::kLoadRow},
        {{"", "N", "N", "N", "N.m", "N.m", "\uff15"}, kFirst, RecordKind::kLoadRow},
        {{"N10", "", "", "", "", "", "", "30"}, kFirst, RecordKind::kLoadRow},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& field : c.fields) joined += field + "|";
        EXPECT_EQ(kinds.Classify(c.fields, c.place), c.kind) << joined;
    }
}

TEST(TableNumber, ReadsEitherDecimalMark) {
    std::string scratch;
    for (const NumberCase& c : kNumbers) {
        EXPECT_EQ(ReadTableNumber(c.text, c.mark, scratch), c.value) << c.text << " with " << c.mark;
    }
}

TEST(TableNumber, HintsAtTheOtherMark) {
    std::string scratch;
    EXPECT_EQ(OtherDecimalMarkHint("-1523,5", '.', '\t', scratch), DataHint::kDecimalComma);
    EXPECT_EQ(OtherDecimalMarkHint("1.5", ',', ';', scratch), DataHint::kDecimalPoint);
    EXPECT_EQ(OtherDecimalMarkHint("1.523,5", ',', ';', scratch), DataHint::kNone);
    EXPECT_EQ(OtherDecimalMarkHint("12 kN", '.', '\t', scratch), DataHint::kNone);
    // A comma table cannot take a decimal comma: no hint towards it.
    EXPECT_EQ(OtherDecimalMarkHint("-1523,5", '.', ',', scratch), DataHint::kNone);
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
    {"1.523,5", '.', "; use --decimal , for a decimal comma"},  // read with a decimal comma
    {"1.523.500", ',', "; write it without thousands separators"},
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
        EXPECT_EQ(WithHint(LoadNotANumberMessage("Fx", field, c.mark, '\t')),
                  "column Fx: \"" + field + "\" is not a number" + c.hint)
            << field;
    }
    // Units go in a load table's header or units row; a keyed table has no
    // units row, and is told nothing about them.
    EXPECT_EQ(WithHint(NotANumberMessage("M", "5 kNm", '.', ',')), "column M: \"5 kNm\" is not a number");
    EXPECT_EQ(WithHint(LoadNotANumberMessage("Fx", " ", '.', ',')), "column Fx: no value");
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

// The UTF-16 big-endian form of the little-endian `bytes`.
std::string SwappedPairs(std::string bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

// The first and last code point of each UTF-8 length, those around the
// surrogates, both ends of the planes beyond U+FFFF and U+3FFFF, whose
// second UTF-8 byte has all six bits set, with their bytes worked out from
// the bit patterns of the two encodings.
TEST(Utf16Text, CodePointsAtTheEdgesOfEachForm) {
    using namespace std::string_literals;
    struct CodePoint {
        const char* name;
        std::string utf8;
        std::string littleEndian;
    };
    const CodePoint edges[] = {
        {"U+007F", "\x7F"s, "\x7F\x00"s},
        {"U+0080", "\xC2\x80"s, "\x80\x00"s},
        {"U+07FF", "\xDF\xBF"s, "\xFF\x07"s},
        {"U+0800", "\xE0\xA0\x80"s, "\x00\x08"s},
        {"U+D7FF", "\xED\x9F\xBF"s, "\xFF\xD7"s},
        {"U+E000", "\xEE\x80\x80"s, "\x00\xE0"s},
        {"U+FFFF", "\xEF\xBF\xBF"s, "\xFF\xFF"s},
        {"U+10000", "\xF0\x90\x80\x80"s, "\x00\xD8\x00\xDC"s},
        {"U+3FFFF", "\xF0\xBF\xBF\xBF"s, "\xBF\xD8\xFF\xDF"s},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF"s, "\xFF\xDB\xFF\xDF"s},
    };
    for (const CodePoint& c : edges) {
        for (const auto& [encoding, bytes] : {std::pair{TextEncoding::kUtf16LittleEndian, c.littleEndian},
                                              std::pair{TextEncoding::kUtf16BigEndian, SwappedPairs(c.littleEndian)}}) {
            std::string encoded;
            EXPECT_EQ(EncodeUtf16(c.utf8, encoding, encoded), c.utf8.size()) << c.name;
            EXPECT_EQ(encoded, bytes) << c.name;
            std::string decoded;
            EXPECT_EQ(DecodeUtf16(bytes, encoding, decoded, true), bytes.size()) << c.name;
            EXPECT_EQ(decoded, c.utf8) << c.name;
        }
    }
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

// UTF-16 without a mark: the first line of text, up to its LF, has a zero
// byte in every pair and a byte that is not zero beside it.
struct FirstLineCase {
    std::string bytes;
    TextEncoding encoding;
};

TEST(Utf16Text, TellsUnmarkedUtf16FromItsFirstLine) {
    using namespace std::string_literals;
    const FirstLineCase cases[] = {
        {"F\0x\0\t\0F\0y\0\r\0\n\0"s, TextEncoding::kUtf16LittleEndian},
        {"\0F\0x\0\t\0F\0y\0\n"s, TextEncoding::kUtf16BigEndian},
        // Blank lines before the first line of text, and a line without an
        // end; after the LF anything may follow.
        {"\r\0\n\0\n\0F\0x\0"s, TextEncoding::kUtf16LittleEndian},
        {"\0\n\0F\0\xB0\0\n\x03\xA9"s, TextEncoding::kUtf16BigEndian},
        // An odd last byte is the decoder's to refuse.
        {"F\0x\0y"s, TextEncoding::kUtf16LittleEndian},
        // UTF-8 with NUL bytes, which pass through.
        {"Fx,Fy\0\n"s, TextEncoding::kUtf8},
        {"N\0,Fx\n"s, TextEncoding::kUtf8},
        {"\0\0\0\0\n"s, TextEncoding::kUtf8},
        {"F\0x\0\0\0\n\0"s, TextEncoding::kUtf8},           // U+0000 in the line
        {"F\0\xA9\x03\n\0"s, TextEncoding::kUtf8},          // a character above U+00FF
        {"F\0x\0\nq"s, TextEncoding::kUtf8},                // an LF beside a byte not zero
        {"\n\0\r\0"s, TextEncoding::kUtf8},                 // no text
        {"F\0x\0\n\0"s.substr(0, 1), TextEncoding::kUtf8},  // no whole unit
        {""s, TextEncoding::kUtf8},
    };
    for (const FirstLineCase& c : cases) {
        EXPECT_EQ(EncodingOfFirstLine(c.bytes, true), c.encoding) << testing::PrintToString(c.bytes);
    }
    // Before the first line of text has ended, only more bytes decide.
    EXPECT_EQ(EncodingOfFirstLine("F\0x\0"s, false), std::nullopt);
    EXPECT_EQ(EncodingOfFirstLine("\0\n\0\r\0\n\0F"s, false), std::nullopt);
    EXPECT_EQ(EncodingOfFirstLine("F\0x\0\n\0"s, false), TextEncoding::kUtf16LittleEndian);
    EXPECT_EQ(EncodingOfFirstLine("F\0x\0 q"s, false), TextEncoding::kUtf8);
}

// The one UTF-8 decoder, at the start of each text; the values worked out
// from the bit patterns by hand.
TEST(Utf8Text, TellsTheFormOfEachSequence) {
    using namespace std::string_literals;
    struct SequenceCase {
        std::string text;
        Utf8Form form;
        char32_t c;
        std::size_t length;
    };
    const SequenceCase cases[] = {
        {"A"s, Utf8Form::kCharacter, 0x41, 1},
        {"\0"s, Utf8Form::kCharacter, 0, 1},
        {"\x7F"s, Utf8Form::kCharacter, 0x7F, 1},
        {"\xC2\x80"s, Utf8Form::kCharacter, 0x80, 2},
        {"\xC2\xB0 [kN]"s, Utf8Form::kCharacter, 0xB0, 2},  // only the first character
        {"\xDF\xBF"s, Utf8Form::kCharacter, 0x7FF, 2},
        {"\xE0\xA0\x80"s, Utf8Form::kCharacter, 0x800, 3},
        {"\xE2\x88\x92"s, Utf8Form::kCharacter, 0x2212, 3},
        {"\xED\x9F\xBF"s, Utf8Form::kCharacter, 0xD7FF, 3},
        {"\xEE\x80\x80"s, Utf8Form::kCharacter, 0xE000, 3},
        {"\xEF\xBF\xBF"s, Utf8Form::kCharacter, 0xFFFF, 3},
        {"\xF0\x90\x80\x80"s, Utf8Form::kCharacter, 0x10000, 4},
        {"\xF0\x9D\x84\x9E"s, Utf8Form::kCharacter, 0x1D11E, 4},
        {"\xF4\x8F\xBF\xBF"s, Utf8Form::kCharacter, 0x10FFFF, 4},
        {"\xC0\xAF"s, Utf8Form::kOverlong, 0x2F, 2},  // "/"
        {"\xC1\xBF"s, Utf8Form::kOverlong, 0x7F, 2},
        {"\xE0\x9F\xBF"s, Utf8Form::kOverlong, 0x7FF, 3},
        {"\xF0\x8F\xBF\xBF"s, Utf8Form::kOverlong, 0xFFFF, 4},
        {"\xF0\x8D\xA0\x80"s, Utf8Form::kOverlong, 0xD800, 4},  // a surrogate, overlong
        {"\xED\xA0\x80"s, Utf8Form::kSurrogate, 0xD800, 3},
        {"\xED\xBF\xBF"s, Utf8Form::kSurrogate, 0xDFFF, 3},
        {"\xC2"s, Utf8Form::kCutShort, 0, 0},
        {"\xE2\x88"s, Utf8Form::kCutShort, 0, 0},
        {"\xF0\x9D\x84"s, Utf8Form::kCutShort, 0, 0},
        {"\xE2"
         "A"s,
         Utf8Form::kCutShort, 0, 0},  // too few bytes is told first
        {"\xE2"
         "AB"s,
         Utf8Form::kMalformed, 0, 0},  // a byte that does not continue
        {"\xC2\xC2\xB0"s, Utf8Form::kMalformed, 0, 0},
        {"\xF0\x9D"
         "AB"s,
         Utf8Form::kMalformed, 0, 0},
        {"\x80"s, Utf8Form::kMalformed, 0, 0},  // a continuation byte alone
        {"\xBF\xBF"s, Utf8Form::kMalformed, 0, 0},
        {"\xF4\x90\x80\x80"s, Utf8Form::kMalformed, 0, 0},  // U+110000
        {"\xF7\xBF\xBF\xBF"s, Utf8Form::kMalformed, 0, 0},
        {"\xF8\x88\x80\x80\x80"s, Utf8Form::kMalformed, 0, 0},  // no lead of five bytes
        {"\xFF"s, Utf8Form::kMalformed, 0, 0},
    };
    for (const SequenceCase& c : cases) {
        const Utf8Sequence sequence = ReadUtf8Sequence(c.text, 0);
        const std::string shown = testing::PrintToString(c.text);
        EXPECT_EQ(sequence.form, c.form) << shown;
        EXPECT_EQ(sequence.c, c.c) << shown;
        EXPECT_EQ(sequence.length, c.length) << shown;
    }
    // A place after the start, and a text that ends there.
    EXPECT_EQ(ReadUtf8Sequence("A\xC2\xB0", 1).c, char32_t{0xB0});
    EXPECT_EQ(ReadUtf8Sequence("A\xC2", 1).form, Utf8Form::kCutShort);
}

TEST(Windows1252Text, TellsValidUtf8) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"Angle [\xC2\xB0]", true},
        {"\xE2\x82\xAC \xF0\x9D\x84\x9E \xF4\x8F\xBF\xBF", true},  // U+10FFFF
        // The smallest of each length; both sides of the surrogates.
        {"\xC2\x80 \xE0\xA0\x80 \xF0\x90\x80\x80", true},
        {"\xED\x9F\xBF \xEE\x80\x80", true},
        {"\xED\xBF\xBF", false},
        {"Angle [\xB0]", false},  // Windows-1252
        {"\xC2", false},          // cut
        {"\xE2\x82", false},
        {"\xC0\xAF", false},  // overlong "/"
        {"\xE0\x80\xAF", false},
        {"\xF0\x80\x80\xAF", false},
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},
        {"\xF8\x90\x80\x80", false},  // no lead byte, whatever follows
        {"\x80", false},              // a continuation byte alone
        {"\xC3\xC3", false},          // a lead byte where a continuation byte belongs
        {"\xC2\xC2\xB0", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidUtf8(text), valid) << text;
}

// Each byte's character, from the Unicode Consortium's cp1252.txt, checked
// at the edges of the table of 0x80 to 0x9F and at the undefined bytes.
TEST(Windows1252Text, DecodesEveryByte) {
    const std::pair<unsigned char, const char*> cases[] = {
        {0x41, "A"},        {0x7F, "\x7F"},     {0x80, "\xE2\x82\xAC"}, {0x81, "\xC2\x81"},     {0x8A, "\xC5\xA0"},
        {0x8D, "\xC2\x8D"}, {0x8F, "\xC2\x8F"}, {0x90, "\xC2\x90"},     {0x99, "\xE2\x84\xA2"}, {0x9D, "\xC2\x9D"},
        {0x9F, "\xC5\xB8"}, {0xA0, "\xC2\xA0"}, {0xB0, "\xC2\xB0"},     {0xB5, "\xC2\xB5"},     {0xB7, "\xC2\xB7"},
        {0xBA, "\xC2\xBA"}, {0xFF, "\xC3\xBF"},
    };
    for (const auto& [byte, character] : cases) {
        EXPECT_EQ(DecodeWindows1252(std::string(1, static_cast<char>(byte))), character) << int{byte};
    }
    // Every byte decodes to one character that encodes back to it.
    std::string all;
    for (int byte = 0; byte < 0x100; ++byte) all.push_back(static_cast<char>(byte));
    const std::string text = DecodeWindows1252(all);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(EncodeWindows1252(text), all);
}

TEST(Windows1252Text, RefusesWhatItCannotWrite) {
    EXPECT_EQ(EncodeWindows1252("kN\xC2\xB7m"), "kN\xB7m");
    EXPECT_EQ(EncodeWindows1252("\xCE\xA9"), std::nullopt);  // Ω
    EXPECT_EQ(EncodeWindows1252("\xC2\x80"), std::nullopt);  // U+0080: 0x80 is the euro sign
    EXPECT_EQ(EncodeWindows1252("\xB7"), std::nullopt);      // not UTF-8
    std::string scratch;
    EXPECT_EQ(TextAsUtf8("Angle [\xB0]", scratch), "Angle [\xC2\xB0]");
    EXPECT_EQ(TextAsUtf8("Angle [\xC2\xB0]", scratch), "Angle [\xC2\xB0]");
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

// Everything written to `file` so far.
std::string ContentOf(const TableFile& file) {
    std::fflush(file.get());
    std::rewind(file.get());
    std::string content;
    char block[256];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file.get())) != 0;) content.append(block, got);
    return content;
}

// A character cut at the buffer's end waits there for the rest of its
// bytes. Through buffers from 4 bytes (the longest UTF-8 sequence) up, the
// end falls inside each character of the text somewhere, for text given
// whole (in parts when it does not fit) and byte by byte.
TEST(OutputBuffer, KeepsACharacterCutAtItsEnd) {
    using namespace std::string_literals;
    // "Düse Ω €𝄞" in UTF-8 and in UTF-16, worked out by hand.
    const std::string text = "D\xC3\xBCse \xCE\xA9 \xE2\x82\xAC\xF0\x9D\x84\x9E";
    const std::string littleEndian = "D\0\xFC\0s\0e\0 \0\xA9\x03 \0\xAC\x20\x34\xD8\x1E\xDD"s;
    for (std::size_t capacity = 4; capacity <= 3 * text.size(); ++capacity) {
        for (const auto& [encoding, bytes] : {std::pair{TextEncoding::kUtf16LittleEndian, littleEndian},
                                              std::pair{TextEncoding::kUtf16BigEndian, SwappedPairs(littleEndian)}}) {
            const TableFile file("");
            OutputBuffer out(file.get(), "out.txt", capacity);
            out.UseEncoding(encoding);
            out.Append(text);
            out.Append(text);
            for (const char c : text) out.Append(c);
            out.Flush();
            EXPECT_EQ(ContentOf(file), bytes + bytes + bytes) << "capacity " << capacity;
        }
    }
}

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

// A header that a caller tells by its first field, "H".
TableLayout LayoutWithHeaderH() {
    TableLayout layout;
    layout.isHeader = [](const std::vector<std::string>& fields) { return fields.front() == "H"; };
    return layout;
}

struct HeaderSearchCase {
    std::string table;
    std::vector<std::pair<std::string, std::size_t>> linesBefore;  // text, empty lines after it
    char delimiter;
    std::size_t headerLine;
};

// The lines before the header are kept as text and counts of empty lines,
// whether the buffer still holds them (fewer than 1 MiB after the first) or
// not, through buffers of every size; with no header the first line is it.
TEST(RecordReader, KeepsTheLinesBeforeTheHeader) {
    const std::size_t many = RecordReader::kHeaderSearchBytes + 5;
    const HeaderSearchCase cases[] = {
        {"\n\nTitle\n\n\r\nNote\r\n\nH;x\nrow\n", {{"Title", 2}, {"Note", 1}}, ';', 8},
        {"Title\n" + std::string(many, '\n') + "Note\n\nH\tx\r\nrow\n", {{"Title", many}, {"Note", 1}}, '\t', many + 4},
        {"Title\n" + std::string(many / 2, '\n') + std::string(many / 2, 'n') + "\nH,x\nrow",
         {{"Title", many / 2}, {std::string(many / 2, 'n'), 0}},
         ',',
         many / 2 + 3},
        {"\nA;b\nrow\n", {}, ';', 2},
    };
    for (const HeaderSearchCase& c : cases) {
        for (const std::size_t blockSize : {std::size_t{1}, std::size_t{7}, RecordReader::kBlockSize}) {
            TableFile file(c.table);
            RecordReader reader(file.get(), "titled.csv", blockSize, LayoutWithHeaderH());
            std::vector<std::pair<std::string, std::size_t>> linesBefore;
            for (const LineBeforeHeader& line : reader.linesBeforeHeader()) {
                linesBefore.emplace_back(line.text, line.emptyLinesAfter);
            }
            EXPECT_TRUE(linesBefore == c.linesBefore) << c.table.substr(0, 20) << ", block size " << blockSize;
            EXPECT_EQ(reader.delimiter(), c.delimiter);
            Record record;
            ASSERT_TRUE(reader.Next(record));
            EXPECT_EQ(record.line, c.headerLine);
            ASSERT_TRUE(reader.Next(record));
            EXPECT_EQ(record.raw, "row");
            EXPECT_EQ(record.line, c.headerLine + 1);
        }
    }
}

// Past 1 MiB of lines after the first, the first is let go: with no header
// after it the table is refused, as it is past 1 MiB of text.
TEST(RecordReader, RefusesATableWithoutHeaderPastTheBounds) {
    const std::size_t bound = RecordReader::kHeaderSearchBytes;
    const std::pair<std::string, const char*> cases[] = {
        {"Title\n" + std::string(bound + 1, '\n') + "A;b\n",
         "titled.csv:1: no header among the first 100 lines of text from this one"},
        {"\nTitle\n" + std::string(bound / 2, 'n') + "\n" + std::string(bound / 2 + 1, 'n') + "\nH\n",
         "titled.csv:2: no header within 1 MiB of text after this line; the title and notes before a header may take "
         "no more"},
    };
    for (const auto& [table, message] : cases) {
        TableFile file(table);
        try {
            RecordReader reader(file.get(), "titled.csv", RecordReader::kBlockSize, LayoutWithHeaderH());
            ADD_FAILURE() << "no refusal of " << table.substr(0, 20);
        } catch (const DataError& error) {
            EXPECT_EQ(error.Text(), message);
        }
    }
}

// A quoted field holds up to kLongestQuotedField bytes between its quotes,
// whatever the block size; one byte more is refused on the line of that
// byte (the field's lines hold 999 bytes and a line end, so 1 MiB of them
// ends on the field's 1049th line, line 1050 of the table), closed or not.
TEST(RecordReader, BoundsAQuotedField) {
    std::string text;
    while (text.size() < RecordReader::kLongestQuotedField) text += std::string(999, 'x') + "\n";
    const std::string longest = text.substr(0, RecordReader::kLongestQuotedField);
    const char* const refusal =
        "notes.csv:1050: no closing quote for the field that starts on line 2 within 1 MiB of text";
    const std::pair<std::string, const char*> cases[] = {
        {"Node,Notes\nN1,\"" + longest + "\"\n", nullptr},
        {"Node,Notes\nN1,\"" + longest + "x\"\n", refusal},
        {"Node,Notes\nN1,\"" + text + text + "N2,end\n", refusal},
    };
    for (const auto& [table, message] : cases) {
        for (const std::size_t blockSize : {std::size_t{1}, std::size_t{1000}, RecordReader::kBlockSize}) {
            TableFile file(table);
            RecordReader reader(file.get(), "notes.csv", blockSize);
            Record record;
            std::string scratch;
            ASSERT_TRUE(reader.Next(record));
            try {
                ASSERT_TRUE(reader.Next(record));
                EXPECT_EQ(message, nullptr) << "block size " << blockSize;
                ASSERT_EQ(record.fields.size(), 2u);
                EXPECT_TRUE(FieldText(record.fields[1], scratch) == longest) << "block size " << blockSize;
            } catch (const DataError& error) {
                ASSERT_NE(message, nullptr) << error.Text();
                EXPECT_EQ(error.Text(), message) << "block size " << blockSize;
            }
        }
    }
}

// A UTF-16 record longer than the reads of the file: its field is decoded
// across reads of the stream and buffers of every size, and a pair of
// surrogates split between two reads still makes one character.
TEST(RecordReader, ReadsALongUtf16Field) {
    std::string field;
    for (std::size_t i = 0; field.size() < 300000; ++i) field += i % 1000 == 999 ? "\xF0\x9D\x84\x9E" : "ab";
    const std::string text = "Node\tNotes\r\nN1\t" + field + "\r\nN2\tend";
    for (const std::size_t shift : {std::size_t{0}, std::size_t{1}}) {
        // Shifting the field by one unit moves every pair across the
        // boundaries of the reads.
        const std::string shifted = shift == 0 ? text : "\xC3\xA9" + text;
        std::string bytes = "\xFF\xFE";
        EncodeUtf16(shifted, TextEncoding::kUtf16LittleEndian, bytes);
        for (const std::size_t blockSize : {std::size_t{1}, std::size_t{100}, RecordReader::kBlockSize}) {
            TableFile file(bytes);
            RecordReader reader(file.get(), "notes.txt", blockSize);
            Record record;
            std::string scratch;
            ASSERT_TRUE(reader.Next(record));
            ASSERT_TRUE(reader.Next(record));
            ASSERT_EQ(record.fields.size(), 2u);
            EXPECT_TRUE(FieldText(record.fields[1], scratch) == field) << "block size " << blockSize;
            ASSERT_TRUE(reader.Next(record));
            EXPECT_EQ(record.raw, "N2\tend");
            EXPECT_EQ(record.line, 3u);
            EXPECT_FALSE(reader.Next(record));
        }
    }
}

// The whole first line tells UTF-16 without a mark, not the first read:
// bytes that look like UTF-16 past its end, then bytes that do not, are
// UTF-8.
TEST(RecordReader, TellsUnmarkedUtf16FromTheWholeFirstLine) {
    using namespace std::string_literals;
    std::string looksUtf16;
    while (looksUtf16.size() <= RecordReader::kFirstReadBytes) looksUtf16 += "x\0"s;
    const std::pair<std::string, TextEncoding> cases[] = {
        {looksUtf16 + "\n\0N\0"s, TextEncoding::kUtf16LittleEndian},
        {looksUtf16 + "q r\nN"s, TextEncoding::kUtf8},
    };
    for (const auto& [bytes, encoding] : cases) {
        TableFile file(bytes);
        const RecordReader reader(file.get(), "notes.txt");
        EXPECT_EQ(reader.encoding(), encoding) << testing::PrintToString(bytes.substr(bytes.size() - 8));
    }
}

TEST(KeyedTable, ReadsASpreadsheetTable) {
    // Semicolons, a byte-order mark, CRLF, a decimal comma, a blank row, a
    // quoted key with blanks around it, a doubled quote on a later line.
    TableFile file(
        "\xEF\xBB\xBFItem;Node;Angle [\xC2\xB0]\r\n1;N10;30,5\r\n;;\r\n2;\" N20 \";\xE2\x88\x92"
        "45\r\n\"3\n\";\"N\"\"30\";1\r\n");
    KeyedTable table(file.get(), "angles.csv", "node", std::nullopt, AnglesByKey::HeaderTest(""));
    EXPECT_EQ(table.keyColumn(), 1u);
    EXPECT_EQ(table.decimalMark(), ',');
    CompanionRows rows(table, {2}, "angles");
    KeyedRow row;
    ASSERT_EQ(rows.Next(row), CompanionRecord::kRow);
    EXPECT_EQ(row.key, "N10");
    EXPECT_EQ(table.Number(row, 2), 30.5);
    ASSERT_EQ(rows.Next(row), CompanionRecord::kRow);
    EXPECT_EQ(row.key, "N20");
    const auto lines = [&] {
        std::vector<std::size_t> found;
        for (std::size_t column = 0; column < row.texts.size(); ++column) {
            const TablePlace place = table.PlaceOf(row, column);
            EXPECT_EQ(place.column, column + 1);
            found.push_back(place.line);
        }
        return found;
    };
    EXPECT_EQ(lines(), (std::vector<std::size_t>{4, 4, 4}));
    ASSERT_EQ(rows.Next(row), CompanionRecord::kRow);
    EXPECT_EQ(row.key, "N\"30");
    EXPECT_EQ(row.texts[0], "3\n");
    EXPECT_EQ(lines(), (std::vector<std::size_t>{5, 6, 6}));
    EXPECT_EQ(rows.Next(row), CompanionRecord::kEnd);
}

TEST(AnglesByKey, FindsEachKeysAngle) {
    TableFile file("Node,Angle\nN10,30.5\n N20 ,-45\nN10,30.5\nn10,1\n");
    KeyedTable table(file.get(), "angles.csv", "", std::nullopt, AnglesByKey::HeaderTest(""));
    const AnglesByKey angles(table, "");
    EXPECT_EQ(angles.keyName(), "Node");
    EXPECT_EQ(angles.Find(" N10 "), 30.5);
    EXPECT_EQ(angles.Find("N20"), -45.0);
    EXPECT_EQ(angles.Find("n10"), 1.0);  // keys match as written
    EXPECT_EQ(angles.Find("N2"), std::nullopt);
    EXPECT_EQ(angles.Find(""), std::nullopt);
}

// Keys of every length, many sharing their first bytes, through several
// growths of the index; each is found with its own number and line, and a
// key it does not hold is not found.
TEST(KeyIndex, FindsEveryKeyAfterGrowing) {
    KeyIndex keys;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 5000; ++i) texts.push_back(std::string(i % 37, 'k') + std::to_string(i));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const KeyIndex::Entry entry = keys.Add(texts[i], i + 2);
        ASSERT_TRUE(entry.added) << texts[i];
        ASSERT_EQ(entry.number, i);
    }
    EXPECT_EQ(keys.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(keys.Find(texts[i]), i) << texts[i];
        EXPECT_EQ(keys.LineOf(i), i + 2);
        const KeyIndex::Entry again = keys.Add(texts[i], 1);
        EXPECT_FALSE(again.added);
        EXPECT_EQ(again.number, i);
        ASSERT_EQ(keys.Find(texts[i] + "x"), std::nullopt);
    }
    EXPECT_EQ(keys.size(), texts.size());
    EXPECT_EQ(keys.Find(""), std::nullopt);
    EXPECT_EQ(KeyIndex().Find("k"), std::nullopt);
}

struct NumberKeyCase {
    std::vector<std::string> keys;
    const char* wanted;
    std::optional<std::size_t> found;  // the number of the key found
};

// A key that is a plain number finds the one key of the same exact value;
// text, a value two keys share and values apart beyond a double's digits
// do not.
const NumberKeyCase kNumberKeys[] = {
    {{"N1", "10"}, "10.0", 1},
    {{"10.50"}, "1.05e1", 0},
    {{"1e1"}, "+10", 0},
    {{"0"}, "-0.0", 0},
    {{"007"}, "7", 0},
    {{"0.1"}, "0.10000000000000000001", std::nullopt},  // one double, two values
    {{"10", "10.0"}, "1e1", std::nullopt},
    {{"10,0"}, "10", std::nullopt},  // a decimal comma is no plain number
    {{"N10"}, "n10", std::nullopt},
    {{"1e1"}, "1e0000000001", std::nullopt},  // an exponent of ten digits
    {{"10"}, "10.", 0},
    {{"10"}, ".", std::nullopt},
    {{"10"}, "1e", std::nullopt},
};

TEST(KeyIndex, FindsAPlainNumberByItsValue) {
    for (const NumberKeyCase& c : kNumberKeys) {
        KeyIndex keys;
        for (std::size_t i = 0; i < c.keys.size(); ++i) keys.Add(c.keys[i], i + 2);
        EXPECT_EQ(keys.Find(c.wanted), c.found) << c.wanted;
    }
}

struct NearKeyCase {
    std::vector<std::string> keys;
    char keysMark;
    const char* missing;
    char missingMark;
    std::optional<std::size_t> near;  // the number of the key named
};

const NearKeyCase kNearKeys[] = {
    {{"10", "20.0"}, '.', "20", '.', 1},
    {{"20.0", "20.00"}, '.', " 20 ", '.', 0},  // the first of two
    {{"N1", "1e1"}, '.', "10", '.', 1},
    {{"N1", "10"}, '.', "1E1", '.', 1},
    {{"N1", "P-101"}, '.', "p-101", '.', 1},
    {{"20,0"}, ',', "20", '.', 0},  // each table's own decimal mark
    {{"20"}, '.', "20,0", ',', 0},
    {{"20,0"}, '.', "20", '.', std::nullopt},  // "20,0" is no number with a decimal point
    // Another normalisation or encoding of a Latin letter with a mark: ü as
    // U+00FC, as u and U+0308, as the Windows-1252 byte 0xFC; Ü in another
    // case.
    {{"N1", "D\xC3\xBCse-1"}, '.', "Du\xCC\x88se-1", '.', 1},
    {{"Du\xCC\x88se-1"}, '.', "D\xC3\xBCse-1", '.', 0},
    {{"D\xC3\xBCse-1"}, '.', "D\xFCse-1", '.', 0},
    {{"D\xFCse-1"}, '.', "Du\xCC\x88se-1", '.', 0},
    {{"D\xC3\x9CSE-1"}, '.', "du\xCC\x88se-1", '.', 0},
    {{"\xC5\xBE-1"}, '.', "z\xCC\x8C-1", '.', 0},  // U+017E, the last letter of the fold
    {{"D\xC3\xBCse-1"}, '.', "Dase-1", '.', std::nullopt},
    // Letters with no decomposition into a letter and a mark stay apart.
    {{"\xC3\x86-1", "\xC5\x81-1"}, '.', "A-1", '.', std::nullopt},
    {{"\xC3\x86-1", "\xC5\x81-1"}, '.', "L-1", '.', std::nullopt},
    {{"20", "N20"}, '.', "2", '.', std::nullopt},
    {{"N10", "N20"}, '.', "N30", '.', std::nullopt},
    {{"N10", "N20"}, '.', "N-10", '.', std::nullopt},
    {{}, '.', "20", '.', std::nullopt},
};

TEST(NearKey, FindsTheSameNumberOrTextInAnotherCaseOrForm) {
    for (const NearKeyCase& c : kNearKeys) {
        KeyIndex keys;
        for (std::size_t i = 0; i < c.keys.size(); ++i) keys.Add(c.keys[i], i + 2);
        EXPECT_EQ(FindNearKey(keys, c.keysMark, c.missing, c.missingMark), c.near) << c.missing;
    }
}

// The note names the near key's place as its own table names it.
TEST(NearKey, NamesTheKeyAtItsTablesPlace) {
    KeyIndex keys;
    keys.Add("N10", 2);
    keys.Add("P-101", 5);
    EXPECT_EQ(NearKeyNote(keys, "angles.csv", PlaceKind::kLine, '.', "p-101", '.'),
              "; angles.csv has \"P-101\" on line 5: write the key alike in both tables");
    EXPECT_EQ(NearKeyNote(keys, "book.xlsx, sheet Angles", PlaceKind::kSheetRow, '.', "p-101", '.'),
              "; book.xlsx, sheet Angles has \"P-101\" on row 5: write the key alike in both tables");
    EXPECT_EQ(NearKeyNote(keys, "angles.csv", PlaceKind::kLine, '.', "N30", '.'), "");
}

// A message's prefix and its text name a line of delimited text and a
// sheet's row alike.
TEST(DataError, NamesALineOrARowAlike) {
    EXPECT_EQ(LineText(PlaceKind::kLine, 3), "line 3");
    EXPECT_EQ(LineText(PlaceKind::kSheetRow, 3), "row 3");
    EXPECT_EQ(LineCountText(PlaceKind::kLine, 1), "1 line");
    EXPECT_EQ(LineCountText(PlaceKind::kLine, 100), "100 lines");
    EXPECT_EQ(LineCountText(PlaceKind::kSheetRow, 1), "1 row");
    EXPECT_EQ(LineCountText(PlaceKind::kSheetRow, 100), "100 rows");
    EXPECT_EQ(AtPlace("loads.csv", {3, 2}, "text"), "loads.csv:3: text");
    EXPECT_EQ(AtPlace("loads.xlsx, sheet Loads", {3}, "text", PlaceKind::kSheetRow),
              "loads.xlsx, sheet Loads, row 3: text");
    EXPECT_EQ(AtPlace("loads.xlsx, sheet Loads", {3, 2}, "text", PlaceKind::kSheetRow),
              "loads.xlsx, sheet Loads, cell B3: text");
    EXPECT_EQ(AtPlace("loads.xlsx, sheet Loads", {0}, "text", PlaceKind::kSheetRow), "loads.xlsx, sheet Loads: text");
}

TEST(KeyedTable, ReadsUtf16) {
    const std::string text = "Node\tAngle\r\nN10\t90\r\n";
    std::string bytes = "\xFF\xFE";
    for (const char c : text) bytes += std::string{c, '\0'};
    TableFile file(bytes);
    KeyedTable table(file.get(), "angles.txt", "", std::nullopt, AnglesByKey::HeaderTest(""));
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
            KeyedTable table(file.get(), "angles.csv", c.key, std::nullopt, AnglesByKey::HeaderTest(""));
            const AnglesByKey angles(table, "");
            ADD_FAILURE() << "no refusal of " << c.table;
        } catch (const DataError& error) {
            EXPECT_EQ(error.Text(), c.message) << c.table;
        }
    }
}

struct CountCase {
    const char* table;
    std::size_t rows;
};

const CountCase kCounts[] = {
    {"Fx,Fy,Fz,Mx,My,Mz\n", 0},
    // The units row under the header and the blank rows are passed through.
    {"Node,FX (N),FY (N),FZ (N),MX (N.m),MY (N.m),MZ (N.m)\n,N,N,N,N.m,N.m,N.m\n10,1,2,3,4,5,6\n,,,,,,\n \n"
     "20,1,2,3,4,5,6",
     2},
    {"Title\nFx;Fy;Fz;Mx;My;Mz\n1;2;3;4;5;6\n1;2;3;4;5;6\n1;2;3;4;5;6\n", 3},
};

TEST(ConvertTable, CountsTheRowsWithResults) {
    for (const CountCase& c : kCounts) {
        TableFile file(c.table);
        LoadsSettings options;
        options.angle = 30.0;
        RecordReader reader(file.get(), "loads.csv", RecordReader::kBlockSize, LoadTableLayout(options));
        std::FILE* output = std::fopen("table_pieces_test.out", "wb");
        ASSERT_NE(output, nullptr);
        OutputBuffer out(output, "out.csv");
        const std::size_t rows = ConvertTable(reader, options, nullptr, nullptr, out).convertedRows;
        out.Flush();
        std::fclose(output);
        std::remove("table_pieces_test.out");
        EXPECT_EQ(rows, c.rows) << c.table;
    }
}

// The word rule by which a dropped file's name or a workbook's sheet names
// allowables: whole words of letters, any case, a capital after a small
// letter starting a word; bytes outside ASCII are letters.
TEST(NamesAllowables, TakesTheWordsAsWholeWords) {
    const struct {
        const char* name;
        bool allowables;
    } kCases[] = {
        {"Pump limits.csv", true},
        {"nozzle_allowables.csv", true},
        {"PumpLimits.csv", true},
        {"ALLOWABLE", true},
        {"Limit", true},
        {"Nozzle limits", true},
        {"tab-delimited loads.csv", false},
        {"Limitless", false},
        {"unlimited", false},
        {"Grenzwerte limits\xC3\xA9", false},
        {"Loads", false},
        {"", false},
    };
    for (const auto& c : kCases) EXPECT_EQ(NamesAllowables(c.name), c.allowables) << c.name;
}

}  // namespace
