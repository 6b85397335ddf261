// The converter's table pieces that other readers share: column names with
// units, numbers with either decimal mark, UTF-16 text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "column_name.h"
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
    EXPECT_EQ(EncodingOfStart("\xFF\xFE" "F"), TextEncoding::kUtf16LittleEndian);
    EXPECT_EQ(EncodingOfStart("\xFE\xFF"), TextEncoding::kUtf16BigEndian);
    EXPECT_EQ(EncodingOfStart("\xEF\xBB\xBF"), TextEncoding::kUtf8);
}

}  // namespace
