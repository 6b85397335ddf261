// Paged reports: stress programs print their title and header again on
// every page, often after a form feed. After the header, a page break is a
// block of records that starts with a record whose line starts with a form
// feed, or that is the report's first non-blank line again (the title, or
// the header when there is none; not a line of blank fields, which is a
// blank row), and ends with the header repeated. The
// converter passes the block through as it is, its empty lines included
// (after the header the reader drops them elsewhere), and writes the repeated
// header, and a units row right after it, with the bytes the first ones
// got, so that each page names the results; another units row there is
// refused by the converter, as the page's loads would be read in the first
// page's units.
//
// A page break must not hide loads: a block that reaches a load row
// (record_kind.h) before the header is refused at that row, and one that
// does not reach the header within kHeaderSearchLines records and
// kHeaderSearchBytes of their text, or reaches the end of the input first,
// at its first line. Only a lone form feed at
// the very end, with blank rows at most after it, is passed through as the
// end of the last page. The block is held in memory until its header: at
// most kHeaderSearchLines records and about kHeaderSearchBytes, as the
// header search holds lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "table/table_source.h"

// A record kept past the next read: its text copied, its fields views into
// the copy. Not copied itself, so that the views stay valid.
class KeptRecord {
public:
    KeptRecord() = default;
    KeptRecord(const KeptRecord&) = delete;
    KeptRecord& operator=(const KeptRecord&) = delete;

    // Keeps a copy of `record`.
    void Keep(const Record& record);
    bool kept() const { return kept_; }
    const Record& record() const { return record_; }

private:
    std::string text_;
    Record record_;
    bool kept_ = false;
};

// The form feeds at the start of `text`.
std::string_view LeadingFormFeeds(std::string_view text);

// What a table's page breaks are told by: its first line and its header,
// and the units row once there is one.
class PageBreaks {
public:
    // `firstLine`: the report's first non-blank line, without its line end;
    // `header`: the header record; `delimiter`: the table's.
    PageBreaks(std::string_view firstLine, const Record& header, char delimiter);

    // Whether `record` starts a page break: its line starts with a form
    // feed, or it is the first line or the header again.
    bool Starts(const Record& record) const;
    // Whether `record` is the header again, after any form feeds.
    bool IsHeader(const Record& record) const;
    // The form feeds that the header `record` has before the header's own.
    std::string_view FormFeedsBeforeHeader(const Record& record) const;
    const Record& header() const { return header_.record(); }

    // Keeps the units row right after the header, so that a copy of it
    // right after a repeated header is known.
    void KeepUnitsRow(const Record& record) { unitsRow_.Keep(record); }
    // Whether `record` is the kept units row again, byte for byte; what a
    // units row is, record_kind.h says.
    bool RepeatsUnitsRow(const Record& record) const;
    bool hasUnitsRow() const { return unitsRow_.kept(); }
    const Record& unitsRow() const { return unitsRow_.record(); }

private:
    std::string firstLine_;  // without leading form feeds
    bool firstLineStartsPages_ = true;
    KeptRecord header_;
    KeptRecord unitsRow_;
};

// Why a units row right after a repeated header is refused: the page's
// values would be read in the first page's units. `orElse` ends what to do
// with what else the table's reader may do; `kind` is how the table names
// its lines.
std::string OtherUnitsRowProblem(const PageBreaks& pages, PlaceKind kind, std::string_view orElse);

// How a page break ends: with the header repeated, or with the end of the
// input after a lone form feed.
enum class PageBreakEnd { kHeader, kEndOfInput };

// Reads the page break that `record` starts: each record before the
// repeated header goes into `lines`, as its raw text and the count of empty
// lines after it, and `record` is left
// holding the header. Throws DataError as the header comment says, at a
// record that `isLoadRow` tells is a row of values before the header,
// naming them `values` ("loads", "limits", "angles").
PageBreakEnd ReadPageBreak(TableSource& reader, const PageBreaks& pages,
                           const std::function<bool(const Record&)>& isLoadRow, std::string_view values, Record& record,
                           std::vector<LineBeforeHeader>& lines);
