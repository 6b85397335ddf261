// A pull scanner for the XML of a workbook's parts: start tags with their
// attributes, end tags and text, one at a time, from a stream of bytes.
//
// Why not rapidxml (Debian's librapidxml-dev, the one XML library that the
// Windows builds could link): it parses a document held whole in memory,
// in place, and builds a node for every element. A 1,000,000-row sheet is
// a part of 100 MB and more, with a node per cell and per value: memory in
// proportion to the sheet, where the delimited reader holds one line. It
// has no way to be handed a part in pieces. The parts read here use a few
// elements with plain attributes and no document type, so a scanner that
// holds one tag or one text run at a time serves them all, the small parts
// too, and one reader of the format owns its escapes.
//
// Bounds: a tag holds at most kLongestTag bytes and a text run kLongestText
// (both far past any a spreadsheet writes: a cell's text is at most 32,767
// characters), so a part of one endless tag or text is refused after that
// much. A document type declaration is refused: workbooks have none, and
// its entities are the XML way to a bomb.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Why a part cannot be read, without the file's name.
struct XmlProblem {
    std::string message;
};

// What a scanner reads from a text that the caller keeps for the
// scanner's life, as a small part read whole: XmlScanner(TextFeed(text),
// part).
class TextFeed {
public:
    explicit TextFeed(std::string_view text) : text_(text) {}
    std::size_t operator()(char* out, std::size_t capacity) {
        const std::size_t count = std::min(capacity, text_.size() - at_);
        std::copy_n(text_.data() + at_, count, out);
        at_ += count;
        return count;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

class XmlScanner {
public:
    static constexpr std::size_t kLongestTag = std::size_t{1} << 16;
    static constexpr std::size_t kLongestText = std::size_t{1} << 20;

    enum class Token { kStart, kEnd, kText, kDocumentEnd };

    // `read` puts up to its second argument's bytes into its first and
    // returns how many, 0 at the end. `part` is what messages call it.
    XmlScanner(std::function<std::size_t(char*, std::size_t)> read, std::string part);

    // The next token. Throws XmlProblem.
    Token Next();

    // For kStart and kEnd: the element's name without its prefix.
    std::string_view name() const { return name_; }
    // For kStart: whether the tag closes itself (<c/>); no kEnd follows.
    bool selfClosing() const { return selfClosing_; }
    // For kStart: the value of the attribute of local name `local`, its
    // escapes decoded, valid until the next call.
    std::optional<std::string_view> Attribute(std::string_view local);
    // For kText: the text, its escapes decoded, valid until the next call.
    std::string_view text() const { return text_; }

    const std::string& part() const { return part_; }

private:
    [[noreturn]] void Fail(const std::string& what) const;
    bool Fill();
    // The offset in the buffer of `pattern` at or after at_, reading more
    // as needed up to `bound` bytes; fails past it.
    std::size_t FindAhead(std::string_view pattern, std::size_t bound, const char* what);
    void ParseTag(std::string_view tag);
    void Decode(std::string_view raw, std::string& out) const;

    std::function<std::size_t(char*, std::size_t)> read_;
    std::string part_;
    std::string buffer_;
    std::size_t at_ = 0;
    bool atEnd_ = false;
    std::string_view name_;
    bool selfClosing_ = false;
    std::vector<std::pair<std::string_view, std::string_view>> attributes_;
    std::string attributeText_;
    std::string text_;
};

// The local name of a qualified XML name: "x:row" -> "row".
std::string_view LocalName(std::string_view qualified);
