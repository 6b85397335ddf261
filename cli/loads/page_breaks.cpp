#include "loads/page_breaks.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "table/blank_text.h"
#include "table/record_reader.h"

namespace {

std::string_view WithoutFormFeeds(std::string_view text) { return text.substr(LeadingFormFeeds(text).size()); }

// Whether every field of `record` is blank, once the form feeds that start
// it are left out.
bool IsBlankAfterFormFeeds(const Record& record) {
    std::string scratch;
    return IsBlankRow(record.fields, [&](const Field& field) {
        const std::string_view text = FieldText(field, scratch);
        return &field == &record.fields.front() ? WithoutFormFeeds(text) : text;
    });
}

// A form feed with nothing but blank fields after it in its record.
bool IsLoneFormFeed(const Record& record) {
    return !LeadingFormFeeds(record.raw).empty() && IsBlankAfterFormFeeds(record);
}

}  // namespace

void KeptRecord::Keep(const Record& record) {
    text_.assign(record.raw);
    record_.raw = text_;
    record_.line = record.line;
    record_.fields = record.fields;
    for (Field& field : record_.fields) {
        field.raw = std::string_view(text_.data() + (field.raw.data() - record.raw.data()), field.raw.size());
    }
    kept_ = true;
}

std::string_view LeadingFormFeeds(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && text[count] == '\f') ++count;
    return text.substr(0, count);
}

PageBreaks::PageBreaks(std::string_view firstLine, const Record& header, char delimiter)
    : firstLine_(WithoutFormFeeds(firstLine)) {
    header_.Keep(header);
    // A spreadsheet's empty first row (",,,,") is no title: its copies
    // among the rows are blank rows.
    firstLineStartsPages_ = !IsBlankRow(SplitLine(firstLine_, delimiter));
}

bool PageBreaks::Starts(const Record& record) const {
    return !LeadingFormFeeds(record.raw).empty() ||
           (firstLineStartsPages_ && WithoutFormFeeds(record.raw) == firstLine_) || IsHeader(record);
}

bool PageBreaks::IsHeader(const Record& record) const {
    const std::string_view header = this->header().raw;
    if (record.raw.size() < header.size()) return false;
    const std::size_t before = record.raw.size() - header.size();
    return record.raw.substr(before) == header && LeadingFormFeeds(record.raw).size() >= before;
}

std::string_view PageBreaks::FormFeedsBeforeHeader(const Record& record) const {
    return record.raw.substr(0, record.raw.size() - header().raw.size());
}

bool PageBreaks::RepeatsUnitsRow(const Record& record) const {
    return unitsRow_.kept() && record.raw == unitsRow().raw;
}

PageBreakEnd ReadPageBreak(TableSource& reader, const PageBreaks& pages,
                           const std::function<bool(const Record&)>& isLoadRow, std::string_view values, Record& record,
                           std::vector<LineBeforeHeader>& lines) {
    const std::size_t firstLine = record.line;
    const bool loneFormFeed = IsLoneFormFeed(record);
    bool blankSinceFormFeed = true;
    std::size_t heldBytes = 0;
    lines.clear();
    for (std::size_t read = 1;; ++read) {
        // The header counts among the lines searched, as before the first,
        // and the lines held take no more than the header search's.
        if (read > TableSource::kHeaderSearchLines || heldBytes > TableSource::kHeaderSearchBytes) break;
        if (pages.IsHeader(record)) return PageBreakEnd::kHeader;
        if (isLoadRow(record)) {
            const std::string named(values);
            reader.Fail(record.line,
                        named + " inside the page break that starts on " + LineText(reader.placeKind(), firstLine) +
                            ", before its header: repeat the header before the " + named + ", or remove the break");
        }
        if (read > 1) blankSinceFormFeed = blankSinceFormFeed && IsBlankAfterFormFeeds(record);
        lines.push_back({std::string(record.raw), 0});
        heldBytes += record.raw.size();
        const std::size_t nextLine =
            record.line + 1 + static_cast<std::size_t>(std::count(record.raw.begin(), record.raw.end(), '\n'));
        if (!reader.Next(record)) {
            if (loneFormFeed && blankSinceFormFeed) return PageBreakEnd::kEndOfInput;
            break;
        }
        // The reader skips empty lines; a page keeps them.
        if (record.line > nextLine) lines.back().emptyLinesAfter = record.line - nextLine;
    }
    const PlaceKind kind = reader.placeKind();
    reader.Fail(firstLine, "a page break (a form feed, or the report's first " + std::string(LineWord(kind)) +
                               " again) without the header repeated after it; repeat the header within " +
                               LineCountText(kind, TableSource::kHeaderSearchLines) + " and " +
                               std::to_string(TableSource::kHeaderSearchBytes >> 20) +
                               " MiB of each break, or remove the break");
}

std::string OtherUnitsRowProblem(const PageBreaks& pages, PlaceKind kind, std::string_view orElse) {
    if (pages.hasUnitsRow()) {
        return "a units row other than the first one, on " + LineText(kind, pages.unitsRow().line) +
               ": repeat that one after every header" + std::string(orElse);
    }
    return "a units row after the header repeated, where the first header has none: give the first page the same "
           "units row" +
           std::string(orElse);
}
