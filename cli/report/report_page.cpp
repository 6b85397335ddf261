#include "report/report_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <vector>

#include "load_ratio.h"
#include "loads/load_check.h"
#include "loads/output_value_text.h"
#include "report/html_text.h"
#include "report/report_drawings.h"
#include "report/report_texts.h"
#include "table/data_error.h"

namespace {

namespace text = report_text;

std::string Shortest(double value) {
    char buffer[kValueTextCapacity];
    return std::string(buffer, WriteShortestValueText(value, buffer));
}

std::string Formatted(const char* format, const std::string& a, const std::string& b = "", const std::string& c = "") {
    std::string out;
    std::size_t next = 0;
    const std::string* values[] = {&a, &b, &c};
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += next < 3 ? *values[next++] : std::string();
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// A text on one line: a field's line breaks and tabs as spaces.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return text;
}

// The characters of a UTF-8 text, for its width in a monospaced column.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

class PageWriter {
public:
    PageWriter(const ReportRun& run, const CheckRecord& record) : run_(run), record_(record) {
        for (std::size_t k = 0; k < kQuantityCount; ++k) {
            if (k < LoadSet::size() || record.Limited(k)) quantities_.push_back(k);
        }
    }

    std::string Write() {
        Start();
        Run();
        Inputs();
        Axes();
        if (record_.checked()) {
            Verdict();
            Chart();
        }
        Rows();
        out_ += "</body></html>\n";
        return std::move(out_);
    }

private:
    void Text(std::string_view t) { AppendEscaped(out_, t); }
    void Cell(const char* tag, std::string_view t, const char* attributes = "") {
        out_ += '<';
        out_ += tag;
        out_ += attributes;
        out_ += '>';
        Text(t);
        out_ += "</";
        out_ += tag;
        out_ += '>';
    }
    void Fact(const char* label, std::string_view value) {
        out_ += "<tr><th>";
        Text(label);
        out_ += "</th><td>";
        Text(value);
        out_ += "</td></tr>";
    }
    const char* Title() const { return record_.checked() ? text::kCheckTitle : text::kConversionTitle; }
    std::string KeyText(const NozzleRecord& nozzle) const {
        return nozzle.key.empty() && !record_.columns().key ? text::kNoKey : nozzle.key;
    }
    // A row's line as the load table names it: "line 3", "row 3" in a sheet.
    std::string LineOfRow(const ReportRow& row) const { return LineText(record_.columns().placeKind, row.line); }
    // The heading of the rows' lines: "Line", "Row" for a sheet.
    std::string LineLabel() const {
        std::string label(LineWord(record_.columns().placeKind));
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
        return label;
    }
    std::string LoadCase(const ReportRow& row) const {
        std::string label;
        for (const std::string& id : row.ids) label += (label.empty() ? "" : " / ") + id;
        return label;
    }
    bool Inverse() const { return run_.direction == RotationDirection::kLocalToGlobal; }
    // A result as the output writes it.
    std::string ResultText(double value) const {
        char buffer[kValueTextCapacity];
        return std::string(buffer, WriteValueText(value, run_.digits, buffer));
    }

    void Start();
    void Run();
    void Inputs();
    void Axes();
    void Verdict();
    void Chart();
    void Rows();
    void RowsHead();
    void Row(const ReportRow& row);
    // Takes from `rows` (the exceeding rows and each nozzle's governing
    // row) the exceeding rows past the table's bound, in the table's order.
    std::vector<const ReportRow*> SplitOffListed(std::vector<const ReportRow*>& rows) const;
    void Listed(const std::vector<const ReportRow*>& listed);

    const ReportRun& run_;
    const CheckRecord& record_;
    std::vector<std::size_t> quantities_;  // the table's columns: Fx ... Mz, and F, M where limited
    std::string out_;
};

void PageWriter::Start() {
    out_ +=
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<meta name=\"viewport\" content=\"width=device-width\">\n<title>";
    Text(Title());
    out_ += ": ";
    Text(run_.tableName);
    out_ += "</title>\n<style>";
    out_ += text::kStyle;
    out_ += "</style></head>\n<body>\n<h1>";
    Text(Title());
    out_ += ": ";
    Text(run_.tableName);
    out_ += "</h1>\n";
}

void PageWriter::Run() {
    out_ += "<table class=\"facts\" id=\"run\">";
    Fact(text::kDateLabel, run_.date);
    Fact(text::kVersionLabel, run_.version);
    out_ += "<tr><th>";
    Text(text::kOptionsLabel);
    out_ += "</th><td><code>";
    Text(run_.options);
    out_ += "</code></td></tr></table>\n";
}

void PageWriter::Inputs() {
    out_ += "<h2>";
    Text(text::kInputsHeading);
    out_ += "</h2>\n<table class=\"list\" id=\"inputs\"><thead><tr>";
    for (const char* label : {text::kInputRole, text::kInputName, text::kInputSize, text::kInputSum}) {
        Cell("th", label);
    }
    out_ += "</tr></thead><tbody>";
    for (const ReportInput& input : run_.inputs) {
        out_ += "<tr>";
        Cell("td", input.role);
        Cell("td", input.name);
        if (input.size) {
            Cell("td", std::to_string(*input.size), " class=\"n\"");
            Cell("td", input.sha256, " class=\"sum\"");
        } else {
            Cell("td", input.once ? text::kReadOnce : text::kNotRead, " colspan=\"2\"");
        }
        out_ += "</tr>";
    }
    out_ += "</tbody></table>\n<table class=\"facts\" id=\"units\">";
    const ConvertedColumns& columns = record_.columns();
    std::string named;
    for (std::size_t k = 0; k < columns.loads.size(); ++k) {
        named += (named.empty() ? "" : ", ") + columns.names[columns.loads[k]];
        if (!run_.loadRowUnits[k].empty()) named += " (" + run_.loadRowUnits[k] + ")";
    }
    Fact(text::kLoadUnitsLabel,
         run_.unitsGiven.empty() ? text::kLoadUnitsAsNamed + named : text::kLoadUnitsConverted + run_.unitsGiven);
    if (record_.checked()) {
        std::string limits = text::kLimitUnitsAsLoads + (run_.limitUnits.empty() ? text::kNoUnit : run_.limitUnits);
        if (!run_.limitsNote.empty()) limits += "; " + run_.limitsNote;
        Fact(text::kLimitUnitsLabel, limits);
    }
    const std::array<std::size_t, 4>& sources = record_.angleSources();
    const auto count = [](std::size_t rows) {
        return std::to_string(rows) + (rows == 1 ? text::kGroupRow : text::kGroupRows);
    };
    std::string angles;
    const auto add = [&](std::string part) { angles += (angles.empty() ? "" : "; ") + part; };
    if (sources[0] != 0) add(count(sources[0]) + text::kAngleFromColumn + columns.names[*columns.angle]);
    if (sources[1] != 0) add(count(sources[1]) + text::kAngleFromKey + columns.keyAnglesName);
    if (sources[2] != 0) add(count(sources[2]) + text::kAngleFromOption + run_.angleOption);
    if (sources[3] != 0) add(count(sources[3]) + Formatted(text::kAngleFallback, run_.angleOption));
    Fact(text::kAnglesLabel, angles);
    out_ += "</table>\n<p class=\"note\">";
    Text(Inverse() ? text::kInverseNumbersNote : text::kNumbersNote);
    out_ += "</p>\n";
}

void PageWriter::Axes() {
    out_ += "<h2>";
    Text(text::kAxesHeading);
    out_ += "</h2>\n<div class=\"axes\">";
    AppendAxesDrawing(out_);
    out_ += "<div><pre>";
    Text(Inverse() ? text::kInverseFormulas : text::kFormulas);
    out_ += "</pre><p>";
    Text(text::kAxesCaption);
    out_ += "</p><p>";
    Text(Inverse() ? text::kInverseHowComputed : text::kHowComputed);
    out_ += "</p></div></div>\n";
}

void PageWriter::Verdict() {
    out_ += "<h2>";
    Text(text::kVerdictHeading);
    out_ += "</h2>\n<table class=\"facts\" id=\"counts\">";
    Fact(text::kRowsLabel, std::to_string(record_.rowCount()));
    Fact(text::kOkLabel, std::to_string(record_.ok()));
    out_ += record_.exceeding() != 0 ? "<tr class=\"x\"><th>" : "<tr><th>";
    Text(text::kExceedsLabel);
    out_ += "</th><td>" + std::to_string(record_.exceeding()) + "</td></tr>";
    Fact(text::kNoLimitsLabel, std::to_string(record_.withoutLimits()));
    std::string governing = text::kNoRatio;
    if (record_.governingNozzle()) {
        const NozzleRecord& nozzle = record_.nozzles()[*record_.governingNozzle()];
        const ReportRow& row = *nozzle.governing;
        governing = FormatRatio(*row.largest) + " (" + RatioColumnName(row.largestQuantity) + "), " +
                    text::kNozzleLabel + " " + KeyText(nozzle) + ", " + LineOfRow(row);
        const std::string loadCase = LoadCase(row);
        if (!loadCase.empty()) governing += ", " + loadCase;
    }
    out_ += "<tr id=\"governing\"><th>";
    Text(text::kGoverningLabel);
    out_ += "</th><td>";
    Text(governing);
    out_ += "</td></tr></table>\n<table class=\"list\" id=\"nozzles\"><caption>";
    Text(text::kPerNozzleCaption);
    out_ += "</caption><thead><tr>";
    const std::string lineLabel = LineLabel();
    for (const std::string_view label :
         {std::string_view(text::kNozzleLabel), std::string_view(text::kRowsLabel), std::string_view(text::kOkLabel),
          std::string_view(text::kExceedsLabel), std::string_view(text::kNoLimitsLabel),
          std::string_view(text::kRatioLabel), std::string_view(text::kComponentLabel), std::string_view(lineLabel),
          std::string_view(text::kLoadCaseLabel)}) {
        Cell("th", label);
    }
    out_ += "</tr></thead><tbody>";
    for (const NozzleRecord& nozzle : record_.nozzles()) {
        const bool exceeds = nozzle.exceeding != 0;
        out_ += exceeds ? "<tr class=\"x\">" : "<tr>";
        Cell("td", KeyText(nozzle));
        for (const std::size_t n : {nozzle.rows, nozzle.ok, nozzle.exceeding, nozzle.withoutLimits}) {
            Cell("td", std::to_string(n), " class=\"n\"");
        }
        if (nozzle.governing) {
            const ReportRow& row = *nozzle.governing;
            Cell("td", FormatRatio(*row.largest), " class=\"n\"");
            Cell("td", RatioColumnName(row.largestQuantity));
            Cell("td", std::to_string(row.line), " class=\"n\"");
            Cell("td", LoadCase(row));
        } else {
            out_ += "<td></td><td></td><td></td><td></td>";
        }
        out_ += "</tr>";
    }
    out_ += "</tbody></table>\n";
}

void PageWriter::Chart() {
    out_ += "<h2>";
    Text(text::kChartHeading);
    out_ += "</h2>\n<div class=\"chart\" id=\"chart\"><p class=\"note\">";
    Text(text::kChartCaption);
    std::string chart, note;
    AppendChart(chart, record_, note);
    if (!note.empty()) {
        out_ += ' ';
        Text(note);
    }
    out_ += "</p>";
    out_ += chart;
    out_ += "</div>\n";
}

void PageWriter::RowsHead() {
    const ConvertedColumns& columns = record_.columns();
    out_ += "<thead><tr>";
    Cell("th", LineLabel());
    Cell("th", columns.key ? columns.names[*columns.key] : std::string(text::kNozzleLabel));
    for (const std::size_t column : record_.idColumns()) Cell("th", columns.names[column]);
    Cell("th", text::kAngleLabel);
    Cell("th", "");
    for (const std::size_t k : quantities_) Cell("th", kQuantityNames[k]);
    if (record_.checked()) Cell("th", text::kStatusLabel);
    out_ += "</tr></thead>\n";
}

void PageWriter::Row(const ReportRow& row) {
    const std::size_t parts = record_.checked() ? 4 : 2;
    const std::string span = " rowspan=\"" + std::to_string(parts) + "\"";
    const bool exceeds = row.check && row.check->status == RowStatus::kExceeds;
    out_ += "<tbody class=\"r\"><tr><td class=\"n\"" + span + ">" + std::to_string(row.line) + "</td>";
    const std::string keyAttributes = span + " class=\"k\"";
    Cell("td", record_.nozzles()[row.nozzle].key, keyAttributes.c_str());
    for (const std::string& id : row.ids) Cell("td", id, keyAttributes.c_str());
    Cell("td", Shortest(row.angle), (span + " class=\"n\"").c_str());
    const auto part = [&](const char* label, auto&& cell) {
        const bool first = label == std::string_view(text::kGlobalRow);
        if (!first) out_ += "<tr>";
        out_ += "<th class=\"q\">";
        Text(label);
        out_ += "</th>";
        for (const std::size_t k : quantities_) cell(k);
        if (first && record_.checked()) {
            Cell("td", row.check ? StatusText(row.check->status) : "",
                 (span + (exceeds ? " class=\"x\"" : "")).c_str());
        }
        out_ += "</tr>";
    };
    // The loads read are shown as used, the results as the output writes
    // them; F and M stand in the local row, in the output's digits.
    part(text::kGlobalRow, [&](std::size_t k) {
        const std::string shown = k >= LoadSet::size() ? std::string()
                                  : Inverse()          ? ResultText(row.global[k])
                                                       : Shortest(row.global[k]);
        Cell("td", shown, " class=\"n\"");
    });
    part(text::kLocalRow, [&](std::size_t k) {
        const double value = QuantityOf(row.local, k);
        Cell("td", Inverse() && k < LoadSet::size() ? Shortest(value) : ResultText(value), " class=\"n\"");
    });
    if (record_.checked()) {
        part(text::kLimitRow, [&](std::size_t k) {
            Cell("td", row.limits && (*row.limits)[k] ? Shortest(*(*row.limits)[k]) : std::string(), " class=\"n\"");
        });
        part(text::kRatioRow, [&](std::size_t k) {
            const std::optional<double>& ratio = row.check->ratios[k];
            if (!ratio) {
                out_ += "<td></td>";
                return;
            }
            Cell("td", FormatRatio(*ratio), RatioExceeds(*ratio) ? " class=\"n x\"" : " class=\"n\"");
        });
    }
    out_ += "</tbody>\n";
}

void PageWriter::Rows() {
    out_ += "<h2>";
    Text(text::kTableHeading);
    out_ += "</h2>\n<p class=\"note\" id=\"shown\">";
    const std::vector<ReportRow>& kept = record_.rows();
    // Past kFullTableRows the record holds the exceeding rows only; each
    // nozzle's governing row joins them, in the table's order.
    std::vector<const ReportRow*> rows;
    std::vector<const ReportRow*> listed;
    for (const ReportRow& row : kept) rows.push_back(&row);
    if (!record_.whole()) {
        for (const NozzleRecord& nozzle : record_.nozzles()) {
            if (nozzle.governing && nozzle.governing->check->status != RowStatus::kExceeds) {
                rows.push_back(&*nozzle.governing);
            }
        }
        if (rows.size() > kFullTableRows) {
            listed = SplitOffListed(rows);
            Text(Formatted(text::kListedTable, std::to_string(rows.size()), std::to_string(record_.rowCount()),
                           std::to_string(listed.size())));
        } else {
            Text(Formatted(text::kPartTable, std::to_string(record_.exceeding()), std::to_string(rows.size()),
                           std::to_string(record_.rowCount())));
        }
    } else {
        Text(text::kWholeTable);
    }
    out_ += "</p>\n";
    std::stable_sort(rows.begin(), rows.end(), [](const ReportRow* a, const ReportRow* b) {
        return a->nozzle != b->nozzle ? a->nozzle < b->nozzle : a->line < b->line;
    });
    out_ += "<table class=\"rows\" id=\"rows\">";
    RowsHead();
    const std::size_t width = 4 + record_.idColumns().size() + quantities_.size() + (record_.checked() ? 1 : 0);
    std::size_t nozzle = record_.nozzles().size();
    for (const ReportRow* row : rows) {
        if (row->nozzle != nozzle && record_.columns().key) {
            nozzle = row->nozzle;
            const NozzleRecord& group = record_.nozzles()[nozzle];
            out_ += "<tbody class=\"g\"><tr><th colspan=\"" + std::to_string(width) + "\">";
            Text(std::string(text::kNozzleLabel) + " " + group.key + ": " + std::to_string(group.rows) +
                 (group.rows == 1 ? text::kGroupRow : text::kGroupRows));
            out_ += "</th></tr></tbody>\n";
        }
        Row(*row);
    }
    out_ += "</table>\n";
    if (!listed.empty()) Listed(listed);
}

std::vector<const ReportRow*> PageWriter::SplitOffListed(std::vector<const ReportRow*>& rows) const {
    // Every nozzle's governing row in full, then the exceeding rows of the
    // largest ratios up to kFullTableRows; ties keep the table's order.
    std::vector<const ReportRow*> governing, exceeding;
    for (const ReportRow* row : rows) {
        const std::optional<ReportRow>& own = record_.nozzles()[row->nozzle].governing;
        (own && own->line == row->line ? governing : exceeding).push_back(row);
    }
    std::stable_sort(exceeding.begin(), exceeding.end(),
                     [](const ReportRow* a, const ReportRow* b) { return RatioRanksAbove(*a->largest, *b->largest); });
    const std::size_t full = kFullTableRows > governing.size() ? kFullTableRows - governing.size() : 0;
    const auto cut = exceeding.begin() + static_cast<std::ptrdiff_t>(std::min(full, exceeding.size()));
    rows = governing;
    rows.insert(rows.end(), exceeding.begin(), cut);
    std::vector<const ReportRow*> listed(cut, exceeding.end());
    std::sort(listed.begin(), listed.end(), [](const ReportRow* a, const ReportRow* b) { return a->line < b->line; });
    return listed;
}

void PageWriter::Listed(const std::vector<const ReportRow*>& listed) {
    // One line a row, in columns: a browser lays out a hundred thousand
    // lines of text in a second, where as many table rows take minutes.
    std::vector<std::array<std::string, 4>> lines;
    std::array<std::size_t, 4> widths{};
    lines.push_back(
        {LineLabel(),
         OneLine(record_.columns().key ? record_.columns().names[*record_.columns().key] : text::kNozzleLabel),
         text::kLoadCaseLabel, text::kRatioLabel});
    for (const ReportRow* row : listed) {
        lines.push_back({std::to_string(row->line), OneLine(record_.nozzles()[row->nozzle].key),
                         OneLine(LoadCase(*row)),
                         FormatRatio(*row->largest) + " " + RatioColumnName(row->largestQuantity)});
    }
    for (const auto& line : lines) {
        for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = std::max(widths[i], CodePoints(line[i]));
    }
    out_ += "<h2>";
    Text(text::kListedHeading);
    out_ += "</h2>\n<pre id=\"listed\">";
    for (const auto& line : lines) {
        std::string padded;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            padded += line[i];
            if (i + 1 < widths.size()) padded.append(widths[i] - CodePoints(line[i]) + 2, ' ');
        }
        Text(padded);
        out_ += '\n';
    }
    out_ += "</pre>\n";
}

}  // namespace

std::string ReportPage(const ReportRun& run, const CheckRecord& record) { return PageWriter(run, record).Write(); }
