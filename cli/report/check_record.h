// What the check report shows of a conversion, recorded row by row as the
// conversion goes (loads/conversion_observer.h): the counts, the governing
// row of each nozzle and of the whole table, the largest ratio of each
// nozzle's load cases for the chart, and the rows of the table.
//
// Every row is kept up to kFullTableRows; past that the page shows every
// exceeding row and each nozzle's governing row, and only those are kept,
// so that a table of millions of rows costs the memory of its excesses.
// (Where those too are more than kFullTableRows, the page lists the
// excesses past that many a line each: report_page.cpp.)
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "loads/conversion_observer.h"

// The most rows the page's table shows in full: a browser lays out about a
// thousand of them a second (bench/README.md).
constexpr std::size_t kFullTableRows = 2000;

// The most bars of one nozzle where the bars are its rows: a nozzle with
// more rows and no load case column gets one bar for all of them.
constexpr std::size_t kRowBarsPerNozzle = 12;

struct ReportRow {
    std::size_t line = 0;
    std::size_t nozzle = 0;        // index into CheckRecord::nozzles()
    std::vector<std::string> ids;  // the load case columns' texts, as UTF-8
    double angle = 0.0;
    AngleSource angleSource = AngleSource::kColumn;
    LoadSet global;
    LoadSet local;
    std::optional<Limits> limits;  // none without allowables or for a key without
    std::optional<RowCheck> check;
    // The row's largest ratio and its quantity; none without ratios.
    std::optional<double> largest;
    std::size_t largestQuantity = 0;
};

// One bar of the chart: the largest ratio of a load case (or of a row).
struct ChartBar {
    std::string label;
    double ratio = 0.0;
    std::size_t quantity = 0;
    std::size_t line = 0;
};

struct NozzleRecord {
    std::string key;  // as UTF-8; empty without a key column
    std::size_t rows = 0, ok = 0, exceeding = 0, withoutLimits = 0;
    std::optional<ReportRow> governing;  // the row of its largest ratio
    std::vector<ChartBar> bars;          // by load case, in the order of first appearance
    std::unordered_map<std::string, std::size_t> barOfLabel;
};

class CheckRecord : public ConversionObserver {
public:
    void Start(const ConvertedColumns& columns) override;
    void Row(const ConvertedRow& row) override;

    const ConvertedColumns& columns() const { return columns_; }
    // The load case columns: the identifying columns beside the key.
    const std::vector<std::size_t>& idColumns() const { return idColumns_; }
    const std::vector<NozzleRecord>& nozzles() const { return nozzles_; }
    // The rows kept, in the table's order.
    const std::vector<ReportRow>& rows() const { return rows_; }
    // Whether every row is kept.
    bool whole() const { return whole_; }
    // Whether the loads were checked.
    bool checked() const { return checked_; }
    std::size_t rowCount() const { return rowCount_; }
    std::size_t ok() const { return ok_; }
    std::size_t exceeding() const { return exceeding_; }
    std::size_t withoutLimits() const { return withoutLimits_; }
    // The rows by where their angle came from, by AngleSource.
    const std::array<std::size_t, 4>& angleSources() const { return angleSources_; }
    // The nozzle of the largest ratio of all, if any row has ratios.
    std::optional<std::size_t> governingNozzle() const { return governingNozzle_; }
    // Whether quantity k has a limit in some row.
    bool Limited(std::size_t k) const { return limited_[k]; }

private:
    // A field's text, blanks trimmed, as UTF-8 (valid only until the next).
    std::string_view TextOf(const Field& field);
    std::size_t NozzleOf(const std::string& key);
    void AddBar(NozzleRecord& nozzle, const ReportRow& row);
    void DropRowsWithoutExcess();

    ConvertedColumns columns_;
    std::vector<std::size_t> idColumns_;
    std::vector<NozzleRecord> nozzles_;
    std::unordered_map<std::string, std::size_t> nozzleOfKey_;
    std::vector<ReportRow> rows_;
    bool whole_ = true;
    bool checked_ = false;
    std::size_t rowCount_ = 0, ok_ = 0, exceeding_ = 0, withoutLimits_ = 0;
    std::array<std::size_t, 4> angleSources_{};
    std::optional<std::size_t> governingNozzle_;
    std::array<bool, kQuantityCount> limited_{};
    std::string fieldScratch_;
    std::string utf8Scratch_;
};
