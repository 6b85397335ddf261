// The number text of an editable field: the form written back, and the
// prefix accepted when it is read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "bits.h"
#include "number_text.h"
#include "short_decimal.h"

namespace {

struct FormCase {
    double value;
    const char* text;
};

const FormCase kForms[] = {
    {0.0, "0"},
    {-0.0, "-0"},
    {0.1, "0.1"},
    {1000, "1000"},
    {1e21, "1e+021"},
    {123456789.123456789, "123456789.123457"},
    {0.0001, "0.0001"},
    {0.00001, "1e-005"},
    {1e15, "1e+015"},
    {1.0 / 3.0, "0.333333333333333"},
    {100000000000000.5, "100000000000001"},  // the 16th digit, an exact 5, rounds up
    {999999999999999.5, "1e+015"},           // carry out of the first digit
    {0.00012345678901234567, "0.000123456789012346"},
    {-2.5e-7, "-2.5e-007"},
    {1e308, "1e+308"},
    {FromBits(kSmallestSubnormalBits), "4.94065645841247e-324"},
    {12.5, "12.5"},
    {-63.4, "-63.4"},
    {0.3, "0.3"},
    {2.675, "2.675"},
    // Every count of trailing zeros among the 15 digits, 0 to 14.
    {123456789012345, "123456789012345"},
    {12345678901234.5, "12345678901234.5"},
    {1.2345678901234, "1.2345678901234"},
    {120000000000000, "120000000000000"},
    {100000000000000, "100000000000000"},
    {1.0000000000001, "1.0000000000001"},
    {100000000.000001, "100000000.000001"},
    {0.00010000001, "0.00010000001"},
    {5e-5, "5e-005"},
    {-7.25e+300, "-7.25e+300"},
    {1234567.0, "1234567"},
    {4500000000.0, "4500000000"},
    {12345678901.2, "12345678901.2"},
};

TEST(WriteNumberText, Table) {
    for (const FormCase& c : kForms) {
        EXPECT_EQ(FormatNumberText(c.value), c.text) << "value " << c.value;
    }
}

TEST(WriteNumberText, InfinitiesReadBackAsNoNumber) {
    // An infinite member must never come back from its field as a finite value.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatNumberText(inf), "inf");
    EXPECT_EQ(FormatNumberText(-inf), "-inf");
    EXPECT_FALSE(ReadNumberPrefix(std::string_view("inf")).found);
    EXPECT_FALSE(ReadNumberPrefix(std::string_view("-inf")).found);
}

TEST(WriteNumberText, LongestTextsFitTheCapacity) {
    for (double value : {-1.2345678901234567e-308, -0.00012345678901234567, -FromBits(kLargestFiniteBits)}) {
        EXPECT_LE(FormatNumberText(value).size(), kNumberTextCapacity) << value;
    }
}

struct ReadCase {
    const wchar_t* text;
    bool found;
    double value;
    std::size_t length;
};

const double kInf = std::numeric_limits<double>::infinity();

// clang-format off
const ReadCase kReads[] = {
    {L"12", true, 12, 2},
    {L" 12.5 ", true, 12.5, 5},
    {L"1e3", true, 1000, 3},
    {L"12abc", true, 12, 2},
    {L"1,5", true, 1, 1},
    {L".5", true, 0.5, 2},
    {L"5.", true, 5, 2},
    {L"5e", true, 5, 1},
    {L"5e+", true, 5, 1},
    {L"5e-", true, 5, 1},
    {L"5.e2", true, 500, 4},
    {L"+7", true, 7, 2},
    {L"0x1A", true, 0, 1},
    {L"1e400", true, kInf, 5},
    {L"-1e400", true, -kInf, 6},
    {L"1e-400", true, 0, 6},
    {L"\t\n\v\f\r 3", true, 3, 7},
    {L"\u00A0\u3000\u2003\u205F8", true, 8, 5},
    {L"0.1e-2x", true, 0.001, 6},
    {L"", false, 0, 0},
    {L"   ", false, 0, 0},
    {L"abc", false, 0, 0},
    {L"-", false, 0, 0},
    {L".", false, 0, 0},
    {L"+.", false, 0, 0},
    {L"+-5", false, 0, 0},
    {L"e5", false, 0, 0},
    {L"inf", false, 0, 0},
    {L"nan", false, 0, 0},
    {L"\uFF11\uFF12", false, 0, 0},  // fullwidth digits end the number
    {L"\u200B5", false, 0, 0},       // a zero-width space is not white space
};
// clang-format on

TEST(ReadNumberPrefix, Table) {
    for (const ReadCase& c : kReads) {
        const NumberPrefix read = ReadNumberPrefix(std::wstring_view(c.text));
        EXPECT_EQ(read.found, c.found) << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\"";
        if (read.found && c.found) {
            EXPECT_EQ(read.value, c.value) << testing::PrintToString(std::wstring(c.text));
            EXPECT_EQ(read.length, c.length) << testing::PrintToString(std::wstring(c.text));
        }
    }
}

TEST(ReadNumberPrefix, SignsOfZero) {
    EXPECT_EQ(ToBits(ReadNumberPrefix(std::string_view("-0")).value), kSignBit);
    EXPECT_EQ(ToBits(ReadNumberPrefix(std::string_view("-1e-400")).value), kSignBit);
    EXPECT_EQ(ToBits(ReadNumberPrefix(std::string_view("0")).value), 0u);
}

TEST(ReadNumberPrefix, ManyDigitsAreRoundedCorrectly) {
    // 400 digits: the correctly rounded value of the whole text.
    const std::string longText = "0." + std::string(398, '3');
    EXPECT_EQ(ReadNumberPrefix(std::string_view(longText)).value, 1.0 / 3.0);
    EXPECT_EQ(ReadNumberPrefix(std::string_view("9007199254740993")).value, 9007199254740992.0);
    EXPECT_EQ(ReadNumberPrefix(std::string_view("2.2250738585072011e-308")).value, FromBits(0x000FFFFFFFFFFFFFull));
}

// Short significands with small exponents are converted in one exact
// operation, the rest by the general conversion. These texts lie on both
// sides of each edge: the significand 2^53, the exponents 22 and -22, 19
// significant digits. The bits are Python's float() of each text.
struct BitsCase {
    const char* text;
    std::uint64_t bits;
};

const BitsCase kConversionEdges[] = {
    {"9007199254740992", 0x4340000000000000ull},
    {"9007199254740993", 0x4340000000000000ull},
    {"9007199254740991", 0x433FFFFFFFFFFFFFull},
    {"-9007199254740992", 0xC340000000000000ull},
    {"900719925474099.3", 0x430999999999999Aull},
    {"9007199254740993e-1", 0x430999999999999Aull},
    {"9007199254740993e-2", 0x42D47AE147AE147Cull},  // 2^53 + 1, not a double
    {"9007199254740993e1", 0x4374000000000001ull},
    {"9007199254740992e1", 0x4374000000000000ull},
    {"0.9007199254740992", 0x3FECD2B297D889BCull},
    {"1e22", 0x4480F0CF064DD592ull},
    {"1e23", 0x44B52D02C7E14AF6ull},
    {"-1e22", 0xC480F0CF064DD592ull},
    {"4.5e22", 0x44A30EE8E7179044ull},
    {"12345e18", 0x4484E9CA52EB182Aull},
    {"1e-22", 0x3B5E392010175EE6ull},
    {"1e-23", 0x3B282DB34012B251ull},
    {"3e-22", 0x3B76AAD80C11872Cull},
    {"7e-23", 0x3B5527FCD8105C07ull},
    {"0.0000000000000000000001", 0x3B5E392010175EE6ull},
    {"0.00000000000000000000001", 0x3B282DB34012B251ull},
    {"123456789012345678", 0x437B69B4BA630F35ull},
    {"1234567890123456789", 0x43B12210F47DE981ull},
    {"12345678901234567890", 0x43E56A95319D63E1ull},
    {"0.1", 0x3FB999999999999Aull},
    {"0.3", 0x3FD3333333333333ull},
    {"4.35", 0x4011666666666666ull},
    {"1000.05", 0x408F406666666666ull},
    {"2.675", 0x4005666666666666ull},
    {"0000000000000000000000000000000012.5", 0x4029000000000000ull},
    {"1.0000000000000000000", 0x3FF0000000000000ull},
    {"0e999", 0x0000000000000000ull},
    {"-0.0e-99", 0x8000000000000000ull},
    {"17976931348623157e292", 0x7FEFFFFFFFFFFFFFull},
    {"5e-324", 0x0000000000000001ull},
};

TEST(ReadNumberPrefix, BothConversionsMeetAtTheirEdges) {
    for (const BitsCase& c : kConversionEdges) {
        const std::string_view text(c.text);
        const NumberPrefix narrow = ReadNumberPrefix(text);
        EXPECT_EQ(narrow.length, text.size()) << c.text;
        EXPECT_EQ(ToBits(narrow.value), c.bits) << c.text;
        const std::wstring wide(text.begin(), text.end());
        EXPECT_EQ(ToBits(ReadNumberPrefix(std::wstring_view(wide)).value), c.bits) << c.text;
    }
}

// Whole short plain decimals take a fast path of their own. These texts
// lie on both sides of its edges (19 digits, the significand 2^53, 22
// decimals, the forms of sign, point and digits); where it is taken it must
// read the text whole and give the bits of the prefix reader.
struct ShortDecimalCase {
    const char* text;
    bool taken;
};

// clang-format off
const ShortDecimalCase kShortDecimals[] = {
    {"0", true}, {"-0", true}, {"5.", true}, {".5", true}, {"-.5", true}, {"-1234.567", true},
    {"1000.05", true}, {"2.675", true}, {"0.3", true},
    {"9007199254740992", true}, {"9007199254740993", false}, {"-9007199254740992", true},
    {"900719925474099.2", true}, {"9007199254740.993", false},
    {"0.000000000000000001", true}, {"0.0000000000000000001", false},
    {"1234567890123456.7", false}, {"0000000000000000012", true}, {"00000000000000000012", false},
    {"000000000000000001.5", true}, {"0000000000000000001.5", false}, {"1.000000000000000000", false},
    {"", false}, {"-", false}, {".", false}, {"-.", false}, {"+5", false}, {"--5", false},
    {"1e3", false}, {"1E3", false}, {" 1", false}, {"1 ", false}, {"1.2.3", false}, {"1,5", false},
    {"12a", false}, {"0x10", false}, {"inf", false}, {"\xE2\x88\x92" "5", false},
};
// clang-format on

TEST(TryReadShortDecimal, TakesOnlyShortPlainDecimalsAndReadsThemAsThePrefixReaderDoes) {
    for (const ShortDecimalCase& c : kShortDecimals) {
        const std::string_view text(c.text);
        double value = 42.0;
        ASSERT_EQ(TryReadShortDecimal(text, &value), c.taken) << '"' << c.text << '"';
        if (!c.taken) continue;
        const NumberPrefix prefix = ReadNumberPrefix(text);
        EXPECT_EQ(prefix.length, text.size()) << c.text;
        EXPECT_EQ(ToBits(value), ToBits(prefix.value)) << c.text;
    }
    for (const BitsCase& c : kConversionEdges) {
        double value;
        if (TryReadShortDecimal(c.text, &value)) {
            EXPECT_EQ(ToBits(value), c.bits) << c.text;
        }
    }
}

// Whether TryReadShortDecimal must take `text`, worked out a character at a
// time: a minus or not, then only digits and at most one full stop, 1 to 19
// digits, their integer at most 2^53 and at most 22 decimals.
bool IsShortDecimal(std::string_view text) {
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    int digits = 0, decimals = 0, points = 0;
    std::uint64_t significand = 0;
    for (const char c : text) {
        if (c == '.') {
            ++points;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            if (points != 0) ++decimals;
            if (digits <= 19) significand = significand * 10 + static_cast<std::uint64_t>(c - '0');
        } else {
            return false;
        }
    }
    return points <= 1 && digits >= 1 && digits <= 19 && significand <= (1ull << 53) && decimals <= 22;
}

// Every size from 1 to 21, the full stop in every place or none, digits at
// random or mostly zeros, and at every place each character next to a digit
// or the full stop: a text must be taken exactly when it is a short
// decimal, and read as the prefix reader reads it.
TEST(TryReadShortDecimal, EverySizeAndPlaceOfTheFullStop) {
    std::mt19937_64 engine(16);
    int taken = 0;
    const auto check = [&](const std::string& text) {
        double value = 42.0;
        const bool read = TryReadShortDecimal(text, &value);
        ASSERT_EQ(read, IsShortDecimal(text)) << '"' << text << '"';
        if (!read) return;
        ++taken;
        const NumberPrefix prefix = ReadNumberPrefix(std::string_view(text));
        ASSERT_EQ(prefix.length, text.size()) << text;
        ASSERT_EQ(ToBits(value), ToBits(prefix.value)) << text;
    };
    for (const std::string sign : {"", "-"}) {
        for (std::size_t size = 1; size <= 21; ++size) {
            for (std::size_t point = 0; point <= size; ++point) {  // `size`: no full stop
                for (const bool mostlyZeros : {false, true}) {
                    std::string text = sign;
                    for (std::size_t i = 0; i < size; ++i) {
                        const bool zero = mostlyZeros && i + 3 < size;
                        text.push_back(i == point ? '.' : zero ? '0' : static_cast<char>('0' + engine() % 10));
                    }
                    check(text);
                    for (std::size_t i = sign.size(); i < text.size(); ++i) {
                        for (const char other : {'/', ':', '.', '-', ' ', 'e', '\x80', '\xAE', '\0'}) {
                            std::string changed = text;
                            changed[i] = other;
                            check(changed);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(taken, 1000);
}

TEST(NumberText, FifteenDigitInputsSurviveARoundTrip) {
    // A field holds what was typed; writing it back and reading it again
    // gives the same double for inputs of at most 15 significant digits.
    for (const char* typed : {"0.1", "123.456", "-98765.4321", "1e-5", "3.14159265358979", "999999999999999", "1.5e300",
                              "2.2250738585072e-308", "0.000123456789012345"}) {
        const double first = ReadNumberPrefix(std::string_view(typed)).value;
        const std::string written = FormatNumberText(first);
        EXPECT_EQ(ReadNumberPrefix(std::string_view(written)).value, first) << typed << " -> " << written;
    }
}

}  // namespace
