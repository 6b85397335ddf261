#include "pasted_row.h"

#include <array>
#include <cmath>

#include "number_text.h"
#include "precondition.h"

namespace {

// A cell is quoted in a message up to this many characters; a longer one
// shows its head and "...".
constexpr std::size_t kQuotedCellLength = 24;

std::wstring Widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The fields' names as the messages use them, in reading order.
std::wstring FieldName(std::size_t field) {
    return field < LoadSet::size() ? Widen(kLoadComponentNames[field]) : L"the angle";
}

// "Fy, Fz and the angle": the fields from `first` to the last.
std::wstring FieldList(std::size_t first) {
    std::wstring list;
    for (std::size_t field = first; field < kRowFieldCount; ++field) {
        if (field > first) list += field + 1 == kRowFieldCount ? L" and " : L", ";
        list += FieldName(field);
    }
    return list;
}

std::wstring Counted(std::size_t count, const wchar_t* one, const wchar_t* many) {
    return std::to_wstring(count) + L" " + (count == 1 ? one : many);
}

// `cell` in quotes, cut short when long, control characters as '?'.
std::wstring Quoted(std::wstring_view cell) {
    std::wstring quoted = L"\"";
    const bool cut = cell.size() > kQuotedCellLength;
    for (const wchar_t c : cell.substr(0, cut ? kQuotedCellLength - 4 : cell.size())) quoted += c < 0x20 ? L'?' : c;
    return quoted + (cut ? L"...\"" : L"\"");
}

constexpr wchar_t kNothingPasted[] = L"\n\nNothing was pasted. ";

PastedText Refused(std::wstring message) { return {PasteKind::kRefused, {}, std::move(message)}; }

std::wstring_view TrimmedSpace(std::wstring_view cell) {
    std::size_t start = 0, end = cell.size();
    while (start < end && IsLeadingSpace(static_cast<char32_t>(cell[start]))) ++start;
    while (end > start && IsLeadingSpace(static_cast<char32_t>(cell[end - 1]))) --end;
    return cell.substr(start, end - start);
}

// The value of an optional sign, digits, a comma and digits, read as the
// same text with a full stop.
std::optional<double> ReadDecimalCommaNumber(std::wstring_view number) {
    const std::size_t comma = number.find(L',');
    const std::size_t digitsFrom = !number.empty() && (number[0] == L'-' || number[0] == L'+') ? 1 : 0;
    const auto allDigits = [](std::wstring_view digits) {
        if (digits.empty()) return false;
        for (const wchar_t c : digits) {
            if (c < L'0' || c > L'9') return false;
        }
        return true;
    };
    if (comma == std::wstring_view::npos || !allDigits(number.substr(digitsFrom, comma - digitsFrom)) ||
        !allDigits(number.substr(comma + 1))) {
        return std::nullopt;
    }
    std::string withPoint(number.begin(), number.end());
    withPoint[comma] = '.';
    return ReadNumberPrefix(std::string_view(withPoint)).value;
}

// Why cell `index` of a row of `cellCount` cells, pasted from `firstField`
// on, is no number.
std::wstring NotANumberMessage(std::size_t cellCount, std::size_t index, std::size_t firstField,
                               std::wstring_view cell) {
    const std::wstring_view trimmed = TrimmedSpace(cell);
    const NumberPrefix prefix = ReadNumberPrefix(trimmed);
    const wchar_t* what = trimmed.empty()                                   ? L"is empty"
                          : prefix.found && prefix.length == trimmed.size() ? L"is too large for a number"
                                                                            : L"is not a number";
    return L"The clipboard holds a row of " + Counted(cellCount, L"cell", L"cells") + L", and cell " +
           std::to_wstring(index + 1) + L" (" + Quoted(cell) + L", for " + FieldName(firstField + index) + L") " +
           what + L"." + kNothingPasted +
           L"Copy a row of numbers only, with a full stop or a comma as decimal mark, or type the values into their "
           L"fields.";
}

std::wstring TooManyCellsMessage(std::size_t cellCount, std::size_t firstField) {
    const std::size_t fields = kRowFieldCount - firstField;
    std::wstring message = L"The clipboard holds a row of " + Counted(cellCount, L"cell", L"cells") + L", but ";
    message += firstField == 0
                   ? L"there are only "
                   : L"from " + FieldName(firstField) + L" on there " + (fields == 1 ? L"is only " : L"are only ");
    message += Counted(fields, L"field", L"fields") + L": " + FieldList(firstField) + L"." + kNothingPasted;
    if (cellCount > kRowFieldCount)
        return message + L"Copy at most " + Counted(kRowFieldCount, L"cell", L"cells") + L".";
    const std::size_t lastStart = kRowFieldCount - cellCount;
    message += L"Paste the row into " + FieldName(lastStart) + (lastStart == 0 ? L"" : L" or a field before it");
    return message + L", or copy at most " + Counted(fields, L"cell", L"cells") + L".";
}

std::wstring SeveralLinesMessage(std::size_t lineCount) {
    return L"The clipboard holds " + Counted(lineCount, L"line", L"lines") + L" of cells separated by tabs." +
           kNothingPasted + L"Copy one row of the spreadsheet only.";
}

}  // namespace

std::optional<double> ReadPastedCell(std::wstring_view cell) {
    const std::wstring_view number = TrimmedSpace(cell);
    if (number.empty()) return std::nullopt;
    std::optional<double> value;
    if (number.find(L',') != std::wstring_view::npos) {
        value = ReadDecimalCommaNumber(number);
    } else if (const NumberPrefix prefix = ReadNumberPrefix(number); prefix.found && prefix.length == number.size()) {
        value = prefix.value;
    }
    // A magnitude beyond the doubles would show as "inf", which no load is.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

PastedText ReadPastedText(std::wstring_view text, std::size_t firstField) {
    PARVOLENT_EXPECTS(firstField < kRowFieldCount);

    // Step 1: a text without a tab is the field's own business.
    if (text.find(L'\t') == std::wstring_view::npos) return {};

    // Step 2: one line, its line end dropped.
    if (text.size() >= 2 && text.substr(text.size() - 2) == L"\r\n") {
        text.remove_suffix(2);
    } else if (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) {
        text.remove_suffix(1);
    }
    std::size_t lineCount = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' || (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n'))) ++lineCount;
    }
    if (lineCount > 1) return Refused(SeveralLinesMessage(lineCount));

    // Step 3: the cells, no more than the fields from here on.
    std::vector<std::wstring_view> cells;
    for (std::size_t start = 0;;) {
        const std::size_t tab = text.find(L'\t', start);
        cells.push_back(text.substr(start, tab == std::wstring_view::npos ? std::wstring_view::npos : tab - start));
        if (tab == std::wstring_view::npos) break;
        start = tab + 1;
    }
    if (cells.size() > kRowFieldCount - firstField) return Refused(TooManyCellsMessage(cells.size(), firstField));

    // Step 4: every cell a number, or nothing is pasted.
    PastedText row{PasteKind::kRow, {}, {}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::optional<double> value = ReadPastedCell(cells[i]);
        if (!value) return Refused(NotANumberMessage(cells.size(), i, firstField, cells[i]));
        row.values.push_back(*value);
    }
    return row;
}
