#include "report/report_drawings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "load_ratio.h"
#include "loads/load_check.h"
#include "report/html_text.h"
#include "report/report_texts.h"

namespace {

// The chart's geometry, in SVG units (about a pixel each).
constexpr int kChartWidth = 680;
constexpr int kLabelWidth = 130;  // the load case's label, left of the bars
constexpr int kValueWidth = 170;  // the ratio's text, right of the bars
constexpr int kBarHeight = 12;
constexpr int kBarStep = 16;
constexpr int kNozzleStep = 20;   // the nozzle's name above its bars
constexpr int kScaleHeight = 22;  // the scale's numbers under the bars
constexpr double kLeastScale = 1.25;
constexpr double kMostScale = 3.0;  // longer bars end at the edge, marked

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

struct ChartNozzle {
    const NozzleRecord* nozzle;
    std::vector<ChartBar> bars;
};

// The ratio a bar is scaled by: a ratio that is not a number or infinite
// runs to the edge.
double Length(double ratio, double scale) {
    if (!std::isfinite(ratio) || ratio > scale) return scale;
    return ratio;
}

// A bar's label cut to what fits left of the bars, at a character's start.
std::string ShortLabel(const std::string& label) {
    constexpr std::size_t kMost = 26;
    if (label.size() <= kMost + 2) return label;
    std::size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xc0) == 0x80) --cut;
    return label.substr(0, cut) + "..";
}

}  // namespace

void AppendAxesDrawing(std::string& out) {
    // Seen from above: global +X right, global +Z down the page, global +Y
    // toward the reader; the local axes drawn for A = 30 degrees.
    const double a = 30.0 * 3.14159265358979323846 / 180.0;
    const double cx = 110, cy = 110, r = 80;
    const double lx = cx + r * std::cos(a), ly = cy - r * std::sin(a);
    const double yx = cx - r * std::sin(a), yy = cy - r * std::cos(a);
    out +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"220\" height=\"220\" viewBox=\"0 0 220 220\" "
        "role=\"img\" aria-label=\"global and local axes seen from above\" font-family=\"DejaVu Sans,Arial,"
        "sans-serif\" font-size=\"11\">"
        "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"7\" "
        "markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0L10,5L0,10z\"/></marker>"
        "<marker id=\"arrowLocal\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"7\" "
        "markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0L10,5L0,10z\" fill=\"#b00000\"/></marker></defs>";
    out +=
        "<g stroke=\"#000\" stroke-width=\"1.5\" fill=\"none\">"
        "<line x1=\"110\" y1=\"110\" x2=\"200\" y2=\"110\" marker-end=\"url(#arrow)\"/>"
        "<line x1=\"110\" y1=\"110\" x2=\"110\" y2=\"200\" marker-end=\"url(#arrow)\"/>"
        "<circle cx=\"110\" cy=\"110\" r=\"6\"/></g><circle cx=\"110\" cy=\"110\" r=\"2\"/>";
    out +=
        "<text x=\"196\" y=\"126\">X</text><text x=\"116\" y=\"210\">Z</text>"
        "<text x=\"88\" y=\"128\">Y</text>";
    out += "<g stroke=\"#b00000\" stroke-width=\"1.5\" stroke-dasharray=\"5 2\" fill=\"none\">";
    out += "<line x1=\"110\" y1=\"110\" x2=\"" + Number(lx) + "\" y2=\"" + Number(ly) +
           "\" marker-end=\"url(#arrowLocal)\"/>";
    out += "<line x1=\"110\" y1=\"110\" x2=\"" + Number(yx) + "\" y2=\"" + Number(yy) +
           "\" marker-end=\"url(#arrowLocal)\"/>";
    // The angle A, from global +X counterclockwise to local +X.
    const double ar = 45;
    out += "<path stroke-dasharray=\"none\" d=\"M" + Number(cx + ar) + "," + Number(cy) + "A" + Number(ar) + "," +
           Number(ar) + " 0 0 0 " + Number(cx + ar * std::cos(a)) + "," + Number(cy - ar * std::sin(a)) +
           "\" marker-end=\"url(#arrowLocal)\"/></g>";
    out += "<g fill=\"#b00000\"><text x=\"" + Number(lx + 4) + "\" y=\"" + Number(ly - 2) +
           "\">local X</text><text x=\"" + Number(yx - 28) + "\" y=\"" + Number(yy - 6) +
           "\">local Y</text><text x=\"" + Number(cx + ar + 4) + "\" y=\"" + Number(cy - 8) +
           "\">A</text><text x=\"20\" y=\"96\">local Z = Y</text></g>";
    out += "<text x=\"4\" y=\"14\" font-size=\"10\">global: black, local: red dashed</text></svg>";
}

// The drawing of one nozzle's bars, the `n`th of the chart, on the scale
// of 0 to `scale` that `x` places across the plot.
template <typename Place>
void AppendNozzleDrawing(std::string& out, const ChartNozzle& nozzle, std::size_t n, double scale, Place&& x) {
    const int plotBottom = kNozzleStep + static_cast<int>(nozzle.bars.size()) * kBarStep + 2;
    const int height = plotBottom + kScaleHeight;
    const std::string hatch = "hatch" + std::to_string(n);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(kChartWidth) + " " +
           std::to_string(height) + "\" width=\"" + std::to_string(kChartWidth) + "\" height=\"" +
           std::to_string(height) +
           "\" role=\"img\" aria-label=\"largest ratio of each load case\" font-family=\"DejaVu Sans,"
           "Arial,sans-serif\" font-size=\"10\">"
           "<defs><pattern id=\"" +
           hatch +
           "\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#f2a0a0\"/>"
           "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"#000\" stroke-width=\"2.5\"/></pattern></defs>";
    // The scale: a thin line at each quarter, the line at 1.00 thick.
    for (double tick = 0; tick <= scale + 1e-9; tick += 0.25) {
        const std::string at = Number(x(tick));
        const bool one = std::fabs(tick - 1.0) < 1e-9;
        out += "<line x1=\"" + at + "\" y1=\"" + std::to_string(kNozzleStep - 2) + "\" x2=\"" + at + "\" y2=\"" +
               std::to_string(plotBottom) +
               (one ? "\" stroke=\"#000\" stroke-width=\"2\" stroke-dasharray=\"6 3\"/>"
                    : "\" stroke=\"#ccc\" stroke-width=\"0.5\"/>");
        if (std::fmod(tick, 0.5) < 1e-9 || one) {
            out += "<text x=\"" + at + "\" y=\"" + std::to_string(plotBottom + 14) + "\" text-anchor=\"middle\"" +
                   (one ? " font-weight=\"bold\"" : "") + ">" + FormatRatio(tick) + "</text>";
        }
    }
    out += "<text x=\"0\" y=\"14\" font-weight=\"bold\" font-size=\"11\">";
    out += report_text::kNozzleLabel;
    out += ' ';
    AppendEscaped(out, nozzle.nozzle->key.empty() ? report_text::kNoKey : nozzle.nozzle->key);
    out += "</text>";
    int y = kNozzleStep;
    for (const ChartBar& bar : nozzle.bars) {
        const bool exceeds = RatioExceeds(bar.ratio);
        const std::string top = std::to_string(y + (kBarStep - kBarHeight) / 2);
        out += "<g class=\"bar" + std::string(exceeds ? " over" : "") + "\"><text x=\"" +
               std::to_string(kLabelWidth - 4) + "\" y=\"" + std::to_string(y + 12) + "\" text-anchor=\"end\">";
        AppendEscaped(out, ShortLabel(bar.label));
        out += "</text><rect x=\"" + std::to_string(kLabelWidth) + "\" y=\"" + top + "\" width=\"" +
               Number(x(bar.ratio) - kLabelWidth) + "\" height=\"" + std::to_string(kBarHeight) + "\" " +
               (exceeds ? "fill=\"url(#" + hatch + ")\" stroke=\"#b00000\" stroke-width=\"1.5\""
                        : std::string("fill=\"#6f8fb8\" stroke=\"#2d4a70\" stroke-width=\"0.5\"")) +
               "/><text x=\"" + Number(x(bar.ratio) + 4) + "\" y=\"" + std::to_string(y + 12) + "\"" +
               (exceeds ? " font-weight=\"bold\"" : "") + ">" + FormatRatio(bar.ratio) + " " +
               RatioColumnName(bar.quantity) +
               (std::isfinite(bar.ratio) && bar.ratio <= scale ? "" : std::string(" ") + report_text::kChartBeyond) +
               "</text></g>";
        y += kBarStep;
    }
    out += "</svg>";
}

void AppendChart(std::string& out, const CheckRecord& record, std::string& note) {
    std::vector<ChartNozzle> nozzles;
    std::size_t bars = 0;
    for (const NozzleRecord& nozzle : record.nozzles()) {
        if (nozzle.bars.empty()) continue;
        nozzles.push_back({&nozzle, nozzle.bars});
        bars += nozzle.bars.size();
    }
    if (bars > kChartBars) {
        note += report_text::kChartOneBar;
        for (ChartNozzle& nozzle : nozzles) {
            const ReportRow& governing = *nozzle.nozzle->governing;
            nozzle.bars = {{report_text::kNoKey, *governing.largest, governing.largestQuantity, governing.line}};
        }
    }
    if (nozzles.size() > kChartBars) {
        std::stable_sort(nozzles.begin(), nozzles.end(), [](const ChartNozzle& a, const ChartNozzle& b) {
            return RatioRanksAbove(a.bars.front().ratio, b.bars.front().ratio);
        });
        char text[256];
        std::snprintf(text, sizeof text, report_text::kChartCut, std::to_string(kChartBars).c_str(),
                      std::to_string(nozzles.size()).c_str());
        if (!note.empty()) note += ' ';
        note += text;
        nozzles.resize(kChartBars);
    }

    double largest = kLeastScale;
    for (const ChartNozzle& nozzle : nozzles) {
        for (const ChartBar& bar : nozzle.bars) {
            if (std::isfinite(bar.ratio)) largest = std::max(largest, bar.ratio);
        }
    }
    const double scale = std::min(std::ceil(largest * 4) / 4, kMostScale);
    const int plotWidth = kChartWidth - kLabelWidth - kValueWidth;
    const auto x = [&](double ratio) { return kLabelWidth + Length(ratio, scale) / scale * plotWidth; };

    // One drawing for each nozzle, on the one scale, so that a page break
    // falls between nozzles and never through one.
    for (std::size_t n = 0; n < nozzles.size(); ++n) AppendNozzleDrawing(out, nozzles[n], n, scale, x);
}
