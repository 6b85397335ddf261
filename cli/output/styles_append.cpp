#include "output/styles_append.h"

#include "output/workbook_parts.h"
#include "output/xml_tag.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The offset of the start tag `<prefix name`, from `from` on.
std::size_t FindStart(std::string_view text, std::string_view prefix, std::string_view name, std::size_t from = 0) {
    const std::string open = "<" + std::string(prefix) + std::string(name);
    for (std::size_t at = text.find(open, from); at != kNone; at = text.find(open, at + 1)) {
        if (at + open.size() < text.size() && EndsXmlName(text[at + open.size()])) return at;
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

// The number that `text` writes in digits alone; none for any other text
// or one past the ids a part could hold.
std::optional<std::size_t> DigitsNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::size_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    return number;
}

// `tag` (a start tag) with its count attribute raised by `added`; as it is
// without one.
std::string RaiseCount(std::string_view tag, std::size_t added) {
    const auto span = AttributeSpan(tag, "count");
    const std::optional<std::string_view> written = AttributeValue(tag, "count");
    const std::optional<std::size_t> count = DigitsNumber(written.value_or(""));
    if (!span || !count) return std::string(tag);
    // The digits stand before the quote that ends the span.
    const std::size_t digitsEnd = span->second - 1;
    const std::size_t digits = digitsEnd - written->size();
    return std::string(tag.substr(0, digits)) + std::to_string(*count + added) + std::string(tag.substr(digitsEnd));
}

// `text` with the insides of its comments, processing instructions and
// CDATA sections blanked, so that a name in one is never taken for an
// element; every offset stays that of `text`.
std::string Masked(std::string_view text) {
    std::string masked(text);
    for (std::size_t at = masked.find('<'); at != kNone; at = masked.find('<', at + 1)) {
        std::string_view close;
        std::size_t open = 0;
        if (masked.compare(at, 4, "<!--") == 0) {
            close = "-->";
            open = 4;
        } else if (masked.compare(at, 9, "<![CDATA[") == 0) {
            close = "]]>";
            open = 9;
        } else if (masked.compare(at, 2, "<?") == 0) {
            close = "?>";
            open = 2;
        } else {
            continue;
        }
        const std::size_t end = masked.find(close, at + open);
        const std::size_t stop = end == kNone ? masked.size() : end;
        for (std::size_t i = at + open; i < stop; ++i) masked[i] = ' ';
        at = stop;
    }
    return masked;
}

// The offset just past the root element's start tag.
std::size_t RootTagEnd(std::string_view masked) {
    for (std::size_t at = masked.find('<'); at != kNone; at = masked.find('<', at + 1)) {
        if (at + 1 < masked.size() && (masked[at + 1] == '?' || masked[at + 1] == '!')) continue;
        const std::size_t end = masked.find('>', at);
        return end == kNone ? kNone : end + 1;
    }
    return kNone;
}

}  // namespace

std::optional<StylesPlan> PlanStyles(std::string_view original) {
    const std::string maskedText = Masked(original);
    const std::string_view styles = maskedText;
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
    while (nameEnd < styles.size() && !EndsXmlName(styles[nameEnd])) ++nameEnd;
    const std::string_view rootName = styles.substr(root + 1, nameEnd - root - 1);
    const std::size_t colon = rootName.find(':');
    if (colon != kNone) plan.prefix = std::string(rootName.substr(0, colon + 1));
    // Step 2: the cell formats there are.
    const std::size_t cellXfs = FindStart(styles, plan.prefix, "cellXfs");
    if (cellXfs == kNone) return std::nullopt;
    const std::size_t cellXfsEnd = styles.find("</" + plan.prefix + "cellXfs>", cellXfs);
    if (cellXfsEnd == kNone) return std::nullopt;
    plan.firstStyle = Count(styles.substr(cellXfs, cellXfsEnd - cellXfs), plan.prefix, "xf");
    // Step 3: the number format ids taken, by any element.
    std::size_t largest = kFirstCustomFormat - 1;
    for (std::size_t at = styles.find('<'); at != kNone; at = styles.find('<', at + 1)) {
        const std::optional<std::size_t> end = TagEnd(styles, at);
        if (!end) break;
        const std::optional<std::size_t> id =
            DigitsNumber(AttributeValue(styles.substr(at, *end - at), "numFmtId").value_or(""));
        if (id && *id > largest) largest = *id;
    }
    plan.firstFormatId = largest + 1;
    // Step 4: the converter's own cell formats, each of one number format.
    const std::string_view xfs = styles.substr(cellXfs, cellXfsEnd - cellXfs);
    std::vector<std::string_view> cellFormats;
    for (std::size_t at = FindStart(xfs, plan.prefix, "xf"); at != kNone;) {
        const std::size_t next = FindStart(xfs, plan.prefix, "xf", at + 1);
        cellFormats.push_back(xfs.substr(at, TagEnd(xfs, at).value_or(xfs.size()) - at));
        at = next;
    }
    for (std::size_t at = FindStart(styles, plan.prefix, "numFmt"); at != kNone;
         at = FindStart(styles, plan.prefix, "numFmt", at + 1)) {
        const std::optional<std::size_t> end = TagEnd(styles, at);
        if (!end) break;
        const std::string_view tag = std::string_view(original).substr(at, *end - at);
        const std::optional<std::size_t> id = DigitsNumber(AttributeValue(tag, "numFmtId").value_or(""));
        const std::optional<std::string_view> code = AttributeValue(tag, "formatCode");
        if (!id || !code) continue;
        const std::string own = NumberFormatXf(*id, plan.prefix);
        for (std::size_t i = 0; i < cellFormats.size(); ++i) {
            if (cellFormats[i] != own) continue;
            plan.existing.emplace_back(std::string(*code), i);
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
    // Step 1: every offset, in the part as it was (PlanStyles found each).
    const std::string masked = Masked(styles);
    const std::size_t cellXfs = FindStart(masked, p, "cellXfs");
    const std::size_t cellXfsTagEnd = masked.find('>', cellXfs) + 1;
    const std::size_t cellXfsEnd = masked.find("</" + p + "cellXfs>", cellXfs);
    std::size_t numFmts = FindStart(masked, p, "numFmts");
    if (numFmts > cellXfs) numFmts = kNone;
    // Step 2: the edits from the last to the first, so that the offsets of
    // the earlier ones hold.
    std::string text(styles);
    text.insert(cellXfsEnd, cellFormats);
    text.replace(cellXfs, cellXfsTagEnd - cellXfs,
                 RaiseCount(std::string_view(styles).substr(cellXfs, cellXfsTagEnd - cellXfs), codes.size()));
    if (numFmts == kNone) {
        // No numFmts: it is the first child of the root element.
        text.insert(RootTagEnd(masked), "<" + p + "numFmts count=\"" + std::to_string(codes.size()) + "\">" + formats +
                                            "</" + p + "numFmts>");
        return text;
    }
    const std::size_t numFmtsTagEnd = masked.find('>', numFmts) + 1;
    const std::string_view tag = std::string_view(styles).substr(numFmts, numFmtsTagEnd - numFmts);
    if (tag.size() >= 2 && tag.substr(tag.size() - 2) == "/>") {
        const std::string open(tag.substr(0, tag.size() - 2));
        text.replace(numFmts, tag.size(), RaiseCount(open + ">", codes.size()) + formats + "</" + p + "numFmts>");
    } else {
        text.insert(masked.find("</" + p + "numFmts>", numFmts), formats);
        text.replace(numFmts, tag.size(), RaiseCount(tag, codes.size()));
    }
    return text;
}
