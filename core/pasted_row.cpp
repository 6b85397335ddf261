#include "pasted_row.h"

#include <algorithm>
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

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// `cell` in quotes, cut short when long (never inside a surrogate pair),
// control characters as '?'.
std::wstring Quoted(std::wstring_view cell) {
    std::wstring quoted = L"\"";
    const bool cut = cell.size() > kQuotedCellLength;
    std::size_t shown = cut ? kQuotedCellLength - 4 : cell.size();
    if (cut && IsHighSurrogate(cell[shown - 1])) --shown;
    for (const wchar_t c : cell.substr(0, shown)) quoted += c < 0x20 || (c >= 0x7F && c < 0xA0) ? L'?' : c;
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

bool AllDigits(std::wstring_view digits) {
    if (digits.empty()) return false;
    for (const wchar_t c : digits) {
        if (c < L'0' || c > L'9') return false;
    }
    return true;
}

// An optional sign, digits, one comma and digits, without white space.
bool IsDecimalCommaNumber(std::wstring_view number) {
    const std::size_t comma = number.find(L',');
    const std::size_t digitsFrom = !number.empty() && (number[0] == L'-' || number[0] == L'+') ? 1 : 0;
    return comma != std::wstring_view::npos && comma >= digitsFrom &&
           AllDigits(number.substr(digitsFrom, comma - digitsFrom)) && AllDigits(number.substr(comma + 1));
}

// The decimal mark of `number` when a thousands separator could have
// written it as well: a sign, one to three digits (the first not 0), a
// comma or a full stop, and three digits ("1,523", "-250.000"); otherwise 0.
wchar_t GroupingLikeMark(std::wstring_view number) {
    const std::size_t digitsFrom = !number.empty() && (number[0] == L'-' || number[0] == L'+') ? 1 : 0;
    const std::size_t mark = number.find_first_of(L",.");
    if (mark == std::wstring_view::npos || mark < digitsFrom + 1 || mark > digitsFrom + 3 ||
        number[digitsFrom] == L'0' || number.size() != mark + 4 ||
        !AllDigits(number.substr(digitsFrom, mark - digitsFrom)) || !AllDigits(number.substr(mark + 1))) {
        return 0;
    }
    return number[mark];
}

// The value of a decimal-comma number, read as the same text with a full
// stop.
double ReadDecimalCommaNumber(std::wstring_view number) {
    std::string withPoint(number.begin(), number.end());
    withPoint[number.find(L',')] = '.';
    return ReadNumberPrefix(std::string_view(withPoint)).value;
}

// The decimal mark that a row's cells show for sure, or 0: a comma or a
// full stop that no thousands separator writes ("12,5", "2.5", "1.5e3"),
// in a row where no cell has the other mark.
wchar_t SureDecimalMark(const std::vector<std::wstring_view>& cells) {
    bool sure[2] = {false, false}, any[2] = {false, false};  // comma, full stop
    for (const std::wstring_view cell : cells) {
        const std::wstring_view number = TrimmedSpace(cell);
        for (const int k : {0, 1}) {
            const wchar_t mark = k == 0 ? L',' : L'.';
            if (number.find(mark) == std::wstring_view::npos) continue;
            any[k] = true;
            if (GroupingLikeMark(number) == 0 && ReadPastedCell(number, 0)) sure[k] = true;
        }
    }
    if (sure[0] && !any[1]) return L',';
    if (sure[1] && !any[0]) return L'.';
    return 0;
}

constexpr wchar_t kNumbersOnlyAdvice[] =
    L"Copy a row of numbers only, with a full stop or a comma as decimal mark and no thousands separators, or type "
    L"the values into their fields.";

// "The clipboard holds a row of 3 cells, and cell 2 ("abc", for Fy)".
std::wstring CellNamed(std::size_t cellCount, std::size_t index, std::size_t firstField, std::wstring_view cell) {
    return L"The clipboard holds a row of " + Counted(cellCount, L"cell", L"cells") + L", and cell " +
           std::to_wstring(index + 1) + L" (" + Quoted(cell) + L", for " + FieldName(firstField + index) + L")";
}

// Why cell `index` of a row of `cellCount` cells, pasted from `firstField`
// on, is no number.
std::wstring NotANumberMessage(std::size_t cellCount, std::size_t index, std::size_t firstField,
                               std::wstring_view cell) {
    const std::wstring_view trimmed = TrimmedSpace(cell);
    const NumberPrefix prefix = ReadNumberPrefix(trimmed);
    const bool whole = (prefix.found && prefix.length == trimmed.size()) || IsDecimalCommaNumber(trimmed);
    const wchar_t* what = trimmed.empty() ? L"is empty" : whole ? L"is too large for a number" : L"is not a number";
    return CellNamed(cellCount, index, firstField, cell) + L" " + what + L"." + kNothingPasted + kNumbersOnlyAdvice;
}

// Why a cell such as "1,523" is not read in a row that shows no sure
// decimal mark: "1523" with a thousands separator, "1.523" with a decimal
// mark.
std::wstring TwoReadingsMessage(std::size_t cellCount, std::size_t index, std::size_t firstField,
                                std::wstring_view cell) {
    const std::wstring_view number = TrimmedSpace(cell);
    const std::size_t mark = number.find_first_of(L",.");
    const std::wstring whole(number.substr(0, mark)), decimals(number.substr(mark + 1));
    return CellNamed(cellCount, index, firstField, cell) + L" may be " + whole + decimals +
           L" written with a thousands separator or " + whole + L"." + decimals + L" written with a decimal " +
           (number[mark] == L',' ? L"comma." : L"point.") + kNothingPasted +
           L"Show the numbers without thousands separators, or with other than three decimals, and copy the row "
           L"again, or type the values into their fields.";
}

std::wstring TooManyCellsMessage(std::size_t cellCount, std::size_t firstField) {
    const std::size_t fields = kRowFieldCount - firstField;
    std::wstring message = L"The clipboard holds a row of " + Counted(cellCount, L"cell", L"cells") + L", but ";
    message += firstField == 0
                   ? L"there are only "
                   : L"from " + FieldName(firstField) + L" on there " + (fields == 1 ? L"is only " : L"are only ");
    message += Counted(fields, L"field", L"fields") + L": " + FieldList(firstField) + L"." + kNothingPasted;
    if (cellCount > kRowFieldCount) {
        message += L"Copy at most " + Counted(fields, L"cell", L"cells");
        if (firstField == 0) return message + L".";
        return message + L", or at most " + std::to_wstring(kRowFieldCount) + L" to paste into " + FieldName(0) + L".";
    }
    const std::size_t lastStart = kRowFieldCount - cellCount;
    message += L"Paste the row into " + FieldName(lastStart) + (lastStart == 0 ? L"" : L" or a field before it");
    return message + L", or copy at most " + Counted(fields, L"cell", L"cells") + L".";
}

std::wstring SeveralLinesMessage(std::size_t lineCount) {
    return L"The clipboard holds " + Counted(lineCount, L"line", L"lines") + L" of cells separated by tabs." +
           kNothingPasted + L"Copy one row of the spreadsheet only.";
}

}  // namespace

std::optional<double> ReadPastedCell(std::wstring_view cell, wchar_t rowDecimalMark) {
    const std::wstring_view number = TrimmedSpace(cell);
    if (number.empty()) return std::nullopt;
    const wchar_t groupingLike = GroupingLikeMark(number);
    if (groupingLike != 0 && groupingLike != rowDecimalMark) return std::nullopt;
    std::optional<double> value;
    if (number.find(L',') != std::wstring_view::npos) {
        if (IsDecimalCommaNumber(number)) value = ReadDecimalCommaNumber(number);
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

    // Step 3: no more cells than the fields from here on, counted before
    // any is split off, however long the text.
    const std::size_t cellCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), L'\t')) + 1;
    if (cellCount > kRowFieldCount - firstField) return Refused(TooManyCellsMessage(cellCount, firstField));
    std::vector<std::wstring_view> cells;
    for (std::size_t start = 0;;) {
        const std::size_t tab = text.find(L'\t', start);
        cells.push_back(text.substr(start, tab == std::wstring_view::npos ? std::wstring_view::npos : tab - start));
        if (tab == std::wstring_view::npos) break;
        start = tab + 1;
    }

    // Step 4: every cell a number, or nothing is pasted. A cell such as
    // "1,523" or "1.523" is a number only when the other cells show its
    // mark to be the decimal mark.
    const wchar_t rowDecimalMark = SureDecimalMark(cells);
    PastedText row{PasteKind::kRow, {}, {}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::optional<double> value = ReadPastedCell(cells[i], rowDecimalMark);
        if (value) {
            row.values.push_back(*value);
            continue;
        }
        const bool twoReadings = GroupingLikeMark(TrimmedSpace(cells[i])) != 0;
        return Refused(twoReadings ? TwoReadingsMessage(cells.size(), i, firstField, cells[i])
                                   : NotANumberMessage(cells.size(), i, firstField, cells[i]));
    }
    return row;
}
