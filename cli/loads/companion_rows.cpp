#include "loads/companion_rows.h"

#include <utility>

#include "table/blank_text.h"
#include "table/field_quote.h"

namespace {

// The report's first non-blank line, by which a page break is told.
std::string_view FirstLine(const KeyedTable& table) {
    const std::vector<LineBeforeHeader>& lines = table.source().linesBeforeHeader();
    return lines.empty() ? table.header().raw : std::string_view(lines.front().text);
}

}  // namespace

std::string NotReadNote(std::string_view table, const std::vector<std::string>& columns) {
    if (columns.empty()) return {};
    std::string note = columns.size() == 1 ? "column " : "columns ";
    for (std::size_t i = 0; i < columns.size(); ++i) note += (i == 0 ? "" : ", ") + QuoteField(TrimBlanks(columns[i]));
    return note + " of " + std::string(table) + " not read";
}

CompanionRows::CompanionRows(KeyedTable& table, std::vector<std::size_t> valueColumns, std::string_view values)
    : table_(table),
      kinds_(std::move(valueColumns), table.decimalMark(), table.keyColumn()),
      pages_(FirstLine(table), table.header(), table.source().delimiter()),
      values_(values) {
    RequireNoValuesBeforeHeader(table.source(), kinds_, table.headerLine(), values_);
}

CompanionRecord CompanionRows::Next(KeyedRow& row) {
    TableSource& reader = table_.source();
    while (reader.Next(record_)) {
        const bool rightAfterRepeatedHeader = std::exchange(afterRepeatedHeader_, false);
        if (rightAfterRepeatedHeader && pages_.RepeatsUnitsRow(record_)) continue;
        if (pages_.Starts(record_)) {
            afterRepeatedHeader_ = SkipPageBreak();
            continue;
        }
        const bool rightAfterHeader = std::exchange(afterHeader_, false);
        const RecordKind kind = kinds_.Classify(FieldTexts(record_), rightAfterHeader || rightAfterRepeatedHeader
                                                                         ? RecordPlace::kRightAfterHeader
                                                                         : RecordPlace::kAmongRows);
        if (kind == RecordKind::kBlank) continue;
        if (kind == RecordKind::kUnitsRow && rightAfterRepeatedHeader) {
            reader.Fail(record_.line, OtherUnitsRowProblem(pages_, reader.placeKind(), ""));
        }
        if (kind == RecordKind::kUnitsRow) {
            table_.RowOf(record_, row, false);
            pages_.KeepUnitsRow(record_);
            return CompanionRecord::kUnitsRow;
        }
        table_.RowOf(record_, row, true);
        return CompanionRecord::kRow;
    }
    return CompanionRecord::kEnd;
}

bool CompanionRows::SkipPageBreak() {
    const PageBreakEnd end = ReadPageBreak(
        table_.source(), pages_,
        [&](const Record& row) {
            return kinds_.Classify(FieldTexts(row), RecordPlace::kInPageBreak) == RecordKind::kLoadRow;
        },
        values_, record_, pageLines_);
    return end == PageBreakEnd::kHeader;
}
