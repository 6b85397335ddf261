#include "output/styles_append.h"

#include "output/workbook_parts.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool EndsName(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/'; }

// The offset of the start tag `<prefix name`, from `from` on.
std::size_t FindStart(std::string_view text, std::string_view prefix, std::string_view name, std::size_t from = 0) {
    const std::string open = "<" + std::string(prefix) + std::string(name);
    for (std::size_t at = text.find(open, from); at != kNone; at = text.find(open, at + 1)) {
        if (at + open.size() < text.size() && EndsName(text[at + open.size()])) return at;
    }
    return kNone;
}

std::size_t Count(std::string_view text, std::string_view prefix, std::string_view name) {
    std::size_t count = 0;
    for (std::size_t at = FindStart(text, prefix, name); at != kNone; at = FindStart(text, prefix, name, at + 1)) {
        ++count;
    }
    return count;
}

// `tag` (a start tag) with its count attribute raised by `added`; as it is
// without one.
std::string RaiseCount(std::string_view tag, std::size_t added) {
    const std::size_t at = tag.find(" count=\"");
    if (at == kNone) return std::string(tag);
    const std::size_t digits = at + 8;
    const std::size_t end = tag.find('"', digits);
    if (end == kNone) return std::string(tag);
    std::size_t count = 0;
    for (std::size_t i = digits; i < end; ++i) {
        if (tag[i] < '0' || tag[i] > '9') return std::string(tag);
        count = count * 10 + static_cast<std::size_t>(tag[i] - '0');
    }
    return std::string(tag.substr(0, digits)) + std::to_string(count + added) + std::string(tag.substr(end));
}

}  // namespace

std::optional<StylesPlan> PlanStyles(std::string_view styles) {
    StylesPlan plan;
    // Step 1: the prefix, from the root element's name.
    std::size_t root = kNone;
    for (std::size_t at = styles.find('<'); at != kNone; at = styles.find('<', at + 1)) {
        if (at + 1 < styles.size() && (styles[at + 1] == '?' || styles[at + 1] == '!')) continue;
        root = at;
        break;
    }
    if (root == kNone) return std::nullopt;
    std::size_t nameEnd = root + 1;
    while (nameEnd < styles.size() && !EndsName(styles[nameEnd])) ++nameEnd;
    const std::string_view rootName = styles.substr(root + 1, nameEnd - root - 1);
    const std::size_t colon = rootName.find(':');
    if (colon != kNone) plan.prefix = std::string(rootName.substr(0, colon + 1));
    // Step 2: the cell formats there are.
    const std::size_t cellXfs = FindStart(styles, plan.prefix, "cellXfs");
    if (cellXfs == kNone) return std::nullopt;
    const std::size_t cellXfsEnd = styles.find("</" + plan.prefix + "cellXfs>", cellXfs);
    if (cellXfsEnd == kNone) return std::nullopt;
    plan.firstStyle = Count(styles.substr(cellXfs, cellXfsEnd - cellXfs), plan.prefix, "xf");
    // Step 3: the number format ids taken.
    std::size_t largest = kFirstCustomFormat - 1;
    constexpr std::string_view kId = "numFmtId=\"";
    for (std::size_t at = styles.find(kId); at != kNone; at = styles.find(kId, at + 1)) {
        std::size_t id = 0;
        for (std::size_t i = at + kId.size(); i < styles.size() && styles[i] >= '0' && styles[i] <= '9'; ++i) {
            if (id > 100000000) break;
            id = id * 10 + static_cast<std::size_t>(styles[i] - '0');
        }
        if (id > largest) largest = id;
    }
    plan.firstFormatId = largest + 1;
    // Step 4: the converter's own cell formats, each of one number format.
    const std::string_view xfs = styles.substr(cellXfs, cellXfsEnd - cellXfs);
    std::vector<std::string_view> cellFormats;
    for (std::size_t at = FindStart(xfs, plan.prefix, "xf"); at != kNone;) {
        const std::size_t next = FindStart(xfs, plan.prefix, "xf", at + 1);
        cellFormats.push_back(xfs.substr(at, xfs.find('>', at) + 1 - at));
        at = next;
    }
    const std::string numFmt = "<" + plan.prefix + "numFmt numFmtId=\"";
    for (std::size_t at = styles.find(numFmt); at != kNone; at = styles.find(numFmt, at + 1)) {
        const std::size_t idEnd = styles.find('"', at + numFmt.size());
        constexpr std::string_view kCode = "\" formatCode=\"";
        if (idEnd == kNone || styles.substr(idEnd, kCode.size()) != kCode) continue;
        const std::size_t codeEnd = styles.find('"', idEnd + kCode.size());
        if (codeEnd == kNone) continue;
        const std::string_view id = styles.substr(at + numFmt.size(), idEnd - at - numFmt.size());
        std::size_t number = 0;
        for (const char c : id) number = c >= '0' && c <= '9' && number < 100000000 ? number * 10 + (c - '0') : 0;
        const std::string own = NumberFormatXf(number, plan.prefix);
        for (std::size_t i = 0; i < cellFormats.size(); ++i) {
            if (cellFormats[i] != own) continue;
            plan.existing.emplace_back(std::string(styles.substr(idEnd + kCode.size(), codeEnd - idEnd - kCode.size())),
                                       i);
            break;
        }
    }
    return plan;
}

std::string AppendFormats(std::string_view styles, const StylesPlan& plan, const std::vector<std::string>& codes) {
    if (codes.empty()) return std::string(styles);
    const std::string& p = plan.prefix;
    std::string formats;
    std::string cellFormats;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        formats += "<" + p + "numFmt numFmtId=\"" + std::to_string(plan.firstFormatId + i) + "\" formatCode=\"" +
                   codes[i] + "\"/>";
        cellFormats += NumberFormatXf(plan.firstFormatId + i, p);
    }
    // The later edit first, so that the offsets of the earlier one hold.
    std::string text(styles);
    const std::size_t cellXfs = FindStart(text, p, "cellXfs");
    const std::size_t cellXfsTagEnd = text.find('>', cellXfs) + 1;
    const std::size_t cellXfsEnd = text.find("</" + p + "cellXfs>", cellXfs);
    text.insert(cellXfsEnd, cellFormats);
    text.replace(cellXfs, cellXfsTagEnd - cellXfs,
                 RaiseCount(std::string_view(text).substr(cellXfs, cellXfsTagEnd - cellXfs), codes.size()));
    const std::size_t numFmts = FindStart(text, p, "numFmts");
    if (numFmts == kNone || numFmts > cellXfs) {
        // No numFmts: it is the first child of the root element.
        std::size_t root = text.find('<');
        while (root != kNone && root + 1 < text.size() && (text[root + 1] == '?' || text[root + 1] == '!')) {
            root = text.find('<', root + 1);
        }
        const std::size_t rootEnd = text.find('>', root) + 1;
        text.insert(rootEnd, "<" + p + "numFmts count=\"" + std::to_string(codes.size()) + "\">" + formats + "</" + p +
                                 "numFmts>");
        return text;
    }
    const std::size_t numFmtsTagEnd = text.find('>', numFmts) + 1;
    if (text[numFmtsTagEnd - 2] == '/') {
        text.replace(numFmtsTagEnd - 2, 2, ">" + formats + "</" + p + "numFmts>");
    } else {
        text.insert(text.find("</" + p + "numFmts>", numFmts), formats);
    }
    text.replace(
        numFmts, text.find('>', numFmts) + 1 - numFmts,
        RaiseCount(std::string_view(text).substr(numFmts, text.find('>', numFmts) + 1 - numFmts), codes.size()));
    return text;
}
