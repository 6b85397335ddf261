// A spreadsheet row pasted into the number fields: which texts are rows,
// what each cell is read as, and when a row is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "pasted_row.h"

namespace {

std::string Printable(std::wstring_view text) {
    std::string out;
    for (const wchar_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\u" + std::to_string(static_cast<unsigned>(c));
        }
    }
    return out;
}

struct CellCase {
    const wchar_t* cell;
    std::optional<double> value;  // nothing: not a number
};

// clang-format off
const CellCase kCells[] = {
    // The fields' number text, taken whole.
    {L"100",            100.0},
    {L"-63.4",          -63.4},
    {L"+7",             7.0},
    {L".5",             0.5},
    {L"5.",             5.0},
    {L"1e3",            1000.0},
    {L"-2.5E-7",        -2.5e-7},
    {L"-0",             -0.0},
    {L"1e-400",         0.0},
    {L" 12.5 ",         12.5},
    {L"\u00A012",       12.0},
    {L"123456789.123456789", 123456789.123456789},
    {L"0.125",          0.125},
    {L"1.5230",         1.523},
    {L"1234.567",       1234.567},
    {L"1.523e0",        1.523},
    // A decimal comma: digits, one comma, digits, with an optional sign.
    {L"12,5",           12.5},
    {L"-63,4",          -63.4},
    {L"+0,25",          0.25},
    {L"0,1",            0.1},
    {L" 1,5 ",          1.5},
    {L"0,125",          0.125},
    {L"1,5230",         1.523},
    {L"1234,567",       1234.567},
    {L"1,52",           1.52},
    // One to three digits, a comma or a full stop and three digits: a
    // thousands separator writes them too.
    {L"1,523",          std::nullopt},
    {L"-250,000",       std::nullopt},
    {L"+999,999",       std::nullopt},
    {L"1.523",          std::nullopt},
    {L"-250.000",       std::nullopt},
    {L" 100.000 ",      std::nullopt},
    // Nothing else.
    {L"",               std::nullopt},
    {L"   ",            std::nullopt},
    {L"abc",            std::nullopt},
    {L"12abc",          std::nullopt},
    {L"12 kN",          std::nullopt},
    {L"5e",             std::nullopt},
    {L"1.5.2",          std::nullopt},
    {L"0x1A",           std::nullopt},
    {L"inf",            std::nullopt},
    {L"nan",            std::nullopt},
    {L"1e400",          std::nullopt},
    {L"-1e400",         std::nullopt},
    {L"\uFF11\uFF12",   std::nullopt},
    {L"1,5,2",          std::nullopt},
    {L"1.234,5",        std::nullopt},
    {L",5",             std::nullopt},
    {L"5,",             std::nullopt},
    {L"-,5",            std::nullopt},
    {L"1,5e3",          std::nullopt},
    {L"1 ,5",           std::nullopt},
    {L"\u22125",        std::nullopt},
};
// clang-format on

void ExpectCell(const CellCase& c, wchar_t rowDecimalMark) {
    SCOPED_TRACE("cell \"" + Printable(c.cell) + "\", the row's decimal mark " +
                 (rowDecimalMark == 0 ? std::string("none") : std::string(1, static_cast<char>(rowDecimalMark))));
    const std::optional<double> value = ReadPastedCell(c.cell, rowDecimalMark);
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
        EXPECT_EQ(*value, *c.value);
        EXPECT_EQ(std::signbit(*value), std::signbit(*c.value));
    }
}

TEST(ReadPastedCell, Table) {
    for (const CellCase& c : kCells) ExpectCell(c, 0);
}

// In a row that shows a sure decimal mark, the cells that a thousands
// separator could have written with that mark are read with it as the
// decimal mark; every other cell reads as it does alone.
TEST(ReadPastedCell, InARowWithASureDecimalMark) {
    struct TwoReadings {
        const wchar_t* cell;
        wchar_t mark;
        double value;  // with `mark` as the decimal mark
    };
    // clang-format off
    const TwoReadings twoReadings[] = {
        {L"1,523",      L',', 1.523},
        {L"-250,000",   L',', -250.0},
        {L"+999,999",   L',', 999.999},
        {L"1.523",      L'.', 1.523},
        {L"-250.000",   L'.', -250.0},
        {L" 100.000 ",  L'.', 100.0},
    };
    // clang-format on
    for (const wchar_t rowMark : {L',', L'.'}) {
        for (const TwoReadings& t : twoReadings) {
            ExpectCell({t.cell, t.mark == rowMark ? std::optional<double>(t.value) : std::nullopt}, rowMark);
        }
        for (const CellCase& c : kCells) {
            if (std::none_of(std::begin(twoReadings), std::end(twoReadings),
                             [&](const TwoReadings& t) { return std::wstring_view(t.cell) == c.cell; })) {
                ExpectCell(c, rowMark);
            }
        }
    }
}

struct RowCase {
    const wchar_t* text;
    std::size_t firstField;  // 0 Fx ... 6 the angle
    PasteKind kind;
    std::vector<double> values;  // kRow
};

// clang-format off
const RowCase kRows[] = {
    // No tab: one value, whatever else the text holds.
    {L"100",                                   0, PasteKind::kOneValue, {}},
    {L"100\r\n",                               0, PasteKind::kOneValue, {}},
    {L"100\r\n200\r\n",                        3, PasteKind::kOneValue, {}},
    {L"",                                      6, PasteKind::kOneValue, {}},
    {L"1,5",                                   0, PasteKind::kOneValue, {}},
    // Rows, with each line end a spreadsheet writes.
    {L"100\t200",                              0, PasteKind::kRow,      {100, 200}},
    {L"100\t200\t300\t10\t20\t30\r\n",         0, PasteKind::kRow,      {100, 200, 300, 10, 20, 30}},
    {L"100\t200\t300\t10\t20\t30\t30\n",       0, PasteKind::kRow,      {100, 200, 300, 10, 20, 30, 30}},
    {L"100\t200\t300\t10\t20\t30\r",           1, PasteKind::kRow,      {100, 200, 300, 10, 20, 30}},
    {L"-63,4\t1,5\t0,25",                      3, PasteKind::kRow,      {-63.4, 1.5, 0.25}},
    {L" 1e3 \t-0\t.5",                         4, PasteKind::kRow,      {1000, -0.0, 0.5}},
    {L"20\t30",                                5, PasteKind::kRow,      {20, 30}},
    // A comma that a thousands separator could have written, read as a
    // decimal comma where another cell shows one.
    {L"1,523\t12,5",                           0, PasteKind::kRow,      {1.523, 12.5}},
    {L"12,5\t-250,000\t0,125\t3",              2, PasteKind::kRow,      {12.5, -250.0, 0.125, 3}},
    {L"1,5230\t1,523",                         0, PasteKind::kRow,      {1.523, 1.523}},
    {L"1.523\t2.5",                            0, PasteKind::kRow,      {1.523, 2.5}},
    {L"1.5e3\t-250.000",                       0, PasteKind::kRow,      {1500, -250.0}},
    // Each mark where no thousands separator puts it, the two in one row.
    {L"12,5\t2.5",                             0, PasteKind::kRow,      {12.5, 2.5}},
    // Refused: a cell that is no number, too many cells, more than one line.
    {L"100\tabc\t300",                         0, PasteKind::kRefused,  {}},
    {L"100\t\t300",                            0, PasteKind::kRefused,  {}},
    {L"100\t200\t",                            0, PasteKind::kRefused,  {}},
    {L"\t",                                    0, PasteKind::kRefused,  {}},
    {L"100\t12abc",                            0, PasteKind::kRefused,  {}},
    {L"100\t1e400",                            0, PasteKind::kRefused,  {}},
    {L"1\t2\t3\t4\t5\t6\t7\t8",                0, PasteKind::kRefused,  {}},
    {L"1\t2\t3\t4\t5\t6\t7",                   1, PasteKind::kRefused,  {}},
    {L"1\t2",                                  6, PasteKind::kRefused,  {}},
    {L"1\t2\r\n3\t4\r\n",                      0, PasteKind::kRefused,  {}},
    {L"1\t2\n\n",                              0, PasteKind::kRefused,  {}},
    {L"1\t2\r\r\n",                            0, PasteKind::kRefused,  {}},
    // ... and refused where none does, or a full stop is the decimal mark.
    {L"1,523\t2",                              0, PasteKind::kRefused,  {}},
    {L"1,523\t-250,000",                       0, PasteKind::kRefused,  {}},
    {L"1,523\t12,5\t2.5",                      0, PasteKind::kRefused,  {}},
    {L"1.523\t2",                              0, PasteKind::kRefused,  {}},
    {L"100.000\t200.000\t300.000",              0, PasteKind::kRefused,  {}},
    {L"1.523\t2.5\t1,5",                       0, PasteKind::kRefused,  {}},
};
// clang-format on

TEST(ReadPastedText, Table) {
    for (const RowCase& c : kRows) {
        SCOPED_TRACE("\"" + Printable(c.text) + "\" from field " + std::to_string(c.firstField));
        const PastedText pasted = ReadPastedText(c.text, c.firstField);
        ASSERT_EQ(pasted.kind, c.kind);
        ASSERT_EQ(pasted.values.size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(pasted.values[i], c.values[i]) << "cell " << i + 1;
            EXPECT_EQ(std::signbit(pasted.values[i]), std::signbit(c.values[i])) << "cell " << i + 1;
        }
        EXPECT_EQ(pasted.message.empty(), c.kind != PasteKind::kRefused);
    }
}

// Each refusal says what the clipboard held, names the cell and its field,
// and what to do.
struct MessageCase {
    std::wstring text;
    std::size_t firstField;
    std::wstring message;
};

const wchar_t kNumbersOnly[] =
    L"\n\nNothing was pasted. Copy a row of numbers only, with a full stop or a comma as decimal mark and no "
    L"thousands separators, or type the values into their fields.";

const wchar_t kTwoReadings[] =
    L"\n\nNothing was pasted. Show the numbers without thousands separators, or with other than three decimals, and "
    L"copy the row again, or type the values into their fields.";

std::vector<MessageCase> Messages() {
    return {
        {L"100\tabc\t300\r\n", 0,
         L"The clipboard holds a row of 3 cells, and cell 2 (\"abc\", for Fy) is not a number.\n\n"
         L"Nothing was pasted. Copy a row of numbers only, with a full stop or a comma as decimal mark and no "
         L"thousands separators, or type the values into their fields."},
        {L"1\t\t3", 4,
         L"The clipboard holds a row of 3 cells, and cell 2 (\"\", for Mz) is empty.\n\n"
         L"Nothing was pasted. Copy a row of numbers only, with a full stop or a comma as decimal mark and no "
         L"thousands separators, or type the values into their fields."},
        {L"1\t2\t1e400", 0,
         L"The clipboard holds a row of 3 cells, and cell 3 (\"1e400\", for Fz) is too large for a number.\n\n"
         L"Nothing was pasted. Copy a row of numbers only, with a full stop or a comma as decimal mark and no "
         L"thousands separators, or type the values into their fields."},
        {L"1\tNozzle N1 suction, pump P-101A", 5,
         L"The clipboard holds a row of 2 cells, and cell 2 (\"Nozzle N1 suction, p...\", for the angle) is not a "
         L"number." +
             std::wstring(kNumbersOnly)},
        // A cell is quoted short, never cut inside a surrogate pair (U+1F600 in
        // UTF-16, as the clipboard holds it), control
        // characters shown as '?'.
        {L"1\t" + std::wstring(19, L'a') +
             L"\xD83D\xDE00"
             L"bbbb",
         0,
         L"The clipboard holds a row of 2 cells, and cell 2 (\"" + std::wstring(19, L'a') +
             L"...\", for Fy) is not a "
             L"number." +
             std::wstring(kNumbersOnly)},
        {std::wstring(L"1\tab") + L'\x01' + L'\x7F' + L'\x85' + L"c", 0,
         L"The clipboard holds a row of 2 cells, and cell 2 (\"ab???c\", for Fy) is not a number." +
             std::wstring(kNumbersOnly)},
        {L"1\t" + std::wstring(400, L'9') + L",5", 0,
         L"The clipboard holds a row of 2 cells, and cell 2 (\"" + std::wstring(20, L'9') +
             L"...\", for Fy) is too "
             L"large for a number." +
             std::wstring(kNumbersOnly)},
        {L"1,234,567\t2", 0,
         L"The clipboard holds a row of 2 cells, and cell 1 (\"1,234,567\", for Fx) is not a number." +
             std::wstring(kNumbersOnly)},
        {L"1,523\t2", 0,
         L"The clipboard holds a row of 2 cells, and cell 1 (\"1,523\", for Fx) may be 1523 written with a thousands "
         L"separator or 1.523 written with a decimal comma." +
             std::wstring(kTwoReadings)},
        {L"2.5\t -250,000 ", 3,
         L"The clipboard holds a row of 2 cells, and cell 2 (\" -250,000 \", for My) may be -250000 written with a "
         L"thousands separator or -250.000 written with a decimal comma." +
             std::wstring(kTwoReadings)},
        {L"100.000\t200.000", 5,
         L"The clipboard holds a row of 2 cells, and cell 1 (\"100.000\", for Mz) may be 100000 written with a "
         L"thousands separator or 100.000 written with a decimal point." +
             std::wstring(kTwoReadings)},
        {L"1\t2\t3\t4\t5\t6\t7", 1,
         L"The clipboard holds a row of 7 cells, but from Fy on there are only 6 fields: Fy, Fz, Mx, My, Mz and the "
         L"angle.\n\nNothing was pasted. Paste the row into Fx, or copy at most 6 cells."},
        {L"1\t2\t3", 5,
         L"The clipboard holds a row of 3 cells, but from Mz on there are only 2 fields: Mz and the angle.\n\n"
         L"Nothing was pasted. Paste the row into My or a field before it, or copy at most 2 cells."},
        {L"1\t2", 6,
         L"The clipboard holds a row of 2 cells, but from the angle on there is only 1 field: the angle.\n\n"
         L"Nothing was pasted. Paste the row into Mz or a field before it, or copy at most 1 cell."},
        {L"1\t2\t3\t4\t5\t6\t7\t8\r\n", 0,
         L"The clipboard holds a row of 8 cells, but there are only 7 fields: Fx, Fy, Fz, Mx, My, Mz and the angle.\n\n"
         L"Nothing was pasted. Copy at most 7 cells."},
        {L"1\t2\r\n3\t4\r\n5\t6\r\n", 0,
         L"The clipboard holds 3 lines of cells separated by tabs.\n\nNothing was pasted. Copy one row of the "
         L"spreadsheet "
         L"only."},
        {L"1\t2\t3\t4\t5\t6\t7\t8", 2,
         L"The clipboard holds a row of 8 cells, but from Fz on there are only 5 fields: Fz, Mx, My, Mz and the "
         L"angle.\n\nNothing was pasted. Copy at most 5 cells, or at most 7 to paste into Fx."},
        // However long the row, its cells are counted and none is read.
        {std::wstring(1000000, L'\t'), 0,
         L"The clipboard holds a row of 1000001 cells, but there are only 7 fields: Fx, Fy, Fz, Mx, My, Mz and the "
         L"angle.\n\nNothing was pasted. Copy at most 7 cells."},
    };
}

TEST(ReadPastedText, RefusalMessages) {
    for (const MessageCase& c : Messages()) {
        SCOPED_TRACE("\"" + Printable(c.text.substr(0, 60)) + "\" from field " + std::to_string(c.firstField));
        const PastedText pasted = ReadPastedText(c.text, c.firstField);
        ASSERT_EQ(pasted.kind, PasteKind::kRefused);
        EXPECT_EQ(Printable(pasted.message), Printable(c.message));
    }
}

}  // namespace
