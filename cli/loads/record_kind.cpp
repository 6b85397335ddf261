#include "loads/record_kind.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "table/blank_text.h"
#include "table/record_reader.h"
#include "table/table_number.h"
#include "table/utf8_text.h"
#include "table/windows1252_text.h"

namespace {

// The first character of each run of Unicode's decimal digits (category
// Nd, Unicode 14), each run ten long but the 50 mathematical digits from
// U+1D7CE.
constexpr std::array<char32_t, 62> kDigitRuns = {
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,   0xCE6,   0xD66,
    0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,
    0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30,
    0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50,
    0x11D50, 0x11DA0, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0,
};
constexpr char32_t kMathematicalDigits = 0x1D7CE;

bool IsDigit(char32_t c) {
    const auto after = std::upper_bound(kDigitRuns.begin(), kDigitRuns.end(), c);
    if (after == kDigitRuns.begin()) return false;
    const char32_t first = *(after - 1);
    return c - first < (first == kMathematicalDigits ? 50u : 10u);
}

}  // namespace

std::vector<std::string> FieldTexts(const Record& record) {
    std::vector<std::string> texts;
    std::string scratch;
    for (const Field& field : record.fields) texts.emplace_back(FieldText(field, scratch));
    return texts;
}

bool HoldsDigit(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (byte >= '0' && byte <= '9') return true;
            ++at;
            continue;
        }
        const Decoded decoded = Utf8At(text, at);
        if (decoded.length == 0) {
            ++at;  // not UTF-8: Windows-1252 has no other digits
            continue;
        }
        if (IsDigit(decoded.c)) return true;
        at += decoded.length;
    }
    return false;
}

RecordKind RecordClassifier::Classify(const std::vector<std::string>& fields, RecordPlace place) const {
    if (IsBlankRow(fields)) return RecordKind::kBlank;
    switch (place) {
    case RecordPlace::kBeforeHeader:
    case RecordPlace::kInPageBreak:
        return IsLoadRow(fields) ? RecordKind::kLoadRow : RecordKind::kTitleOrNote;
    case RecordPlace::kRightAfterHeader:
        return !IsLoadRow(fields) && IsUnitsRow(fields) ? RecordKind::kUnitsRow : RecordKind::kLoadRow;
    case RecordPlace::kAmongRows:
        break;
    }
    return RecordKind::kLoadRow;
}

bool RecordClassifier::IsLoadRow(const std::vector<std::string>& fields) const {
    std::string scratch;
    std::size_t numbers = 0;  // read as numbers
    std::size_t digits = 0;   // read as numbers, or holding a digit
    std::size_t blanks = 0;
    for (const std::size_t index : valueColumns_) {
        if (index >= fields.size()) continue;
        const std::string& text = fields[index];
        double value;
        if (TryReadTableNumber(text, decimalMark_, scratch, &value)) {
            ++numbers;
            ++digits;
        } else if (HoldsDigit(text)) {
            ++digits;
        } else if (IsBlankText(text)) {
            ++blanks;
        }
    }
    const std::size_t most = std::min<std::size_t>(4, valueColumns_.size());
    return digits >= most || (numbers != 0 && numbers + blanks == valueColumns_.size());
}

bool RecordClassifier::IsUnitsRow(const std::vector<std::string>& fields) const {
    if (keyColumn_ && *keyColumn_ < fields.size() && !IsBlankText(fields[*keyColumn_])) return false;
    std::string decoded;
    bool filled = false;
    for (const std::size_t index : valueColumns_) {
        if (index >= fields.size()) continue;
        const std::string_view text = TrimBlanks(TextAsUtf8(fields[index], decoded));
        if (text.empty()) continue;
        // Whether a word is a known unit, of its column's kind, is checked
        // with the units (column_units.h), so that a word there ("local",
        // "(N)") is refused as a unit, not as a number.
        const char first = text.front();
        // The degree sign and the ordinal sign that keyboards give for it
        // start an angle's unit.
        const bool startsAsWord = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first == '(' ||
                                  first == '[' || text.substr(0, 2) == "\xC2\xB0" || text.substr(0, 2) == "\xC2\xBA";
        if (!startsAsWord || HoldsDigit(text)) return false;
        filled = true;
    }
    return filled;
}

void RequireNoValuesBeforeHeader(const TableSource& reader, const RecordClassifier& kinds, std::size_t headerLine,
                                 std::string_view values) {
    const std::vector<LineBeforeHeader>& lines = reader.linesBeforeHeader();
    // Each line is one line of text (quotes do not join lines before the
    // header), followed by its empty ones.
    std::size_t line = headerLine;
    for (const LineBeforeHeader& before : lines) line -= 1 + before.emptyLinesAfter;
    for (const LineBeforeHeader& before : lines) {
        if (kinds.Classify(SplitLine(before.text, reader.delimiter()), RecordPlace::kBeforeHeader) ==
            RecordKind::kLoadRow) {
            reader.Fail(line, std::string(values) + " before the header on " +
                                  LineText(reader.placeKind(), headerLine) +
                                  ": sort the rows without the header row, or remove them");
        }
        line += 1 + before.emptyLinesAfter;
    }
}
