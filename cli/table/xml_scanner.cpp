#include "table/xml_scanner.h"

#include <cstdint>

#include "table/utf8_text.h"

namespace {

constexpr std::size_t kReadBlock = std::size_t{1} << 16;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string_view LocalName(std::string_view qualified) {
    const std::size_t colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

XmlScanner::XmlScanner(std::function<std::size_t(char*, std::size_t)> read, std::string part)
    : read_(std::move(read)), part_(std::move(part)) {}

void XmlScanner::Fail(const std::string& what) const { throw XmlProblem{"part " + part_ + ": " + what}; }

bool XmlScanner::Fill() {
    if (atEnd_) return false;
    if (at_ > 0 && at_ >= buffer_.size() / 2) {
        buffer_.erase(0, at_);
        at_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kReadBlock);
    const std::size_t got = read_(buffer_.data() + old, kReadBlock);
    buffer_.resize(old + got);
    if (got == 0) atEnd_ = true;
    return got > 0;
}

std::size_t XmlScanner::FindAhead(std::string_view pattern, std::size_t bound, const char* what) {
    for (;;) {
        const std::size_t found = buffer_.find(pattern, at_);
        if (found != std::string::npos) {
            if (found - at_ > bound) break;
            return found;
        }
        if (buffer_.size() - at_ > bound) break;
        if (!Fill()) Fail(std::string("cut short inside ") + what);
    }
    Fail(std::string(what) + " longer than " + std::to_string(bound) + " bytes");
}

XmlScanner::Token XmlScanner::Next() {
    for (;;) {
        if (at_ >= buffer_.size() && !Fill()) return Token::kDocumentEnd;
        if (buffer_[at_] != '<') {
            const std::size_t lt = buffer_.find('<', at_);
            std::size_t end = lt;
            while (end == std::string::npos) {
                if (buffer_.size() - at_ > kLongestText) Fail("a text longer than 1 MiB");
                const std::size_t searched = buffer_.size() - at_;
                if (!Fill()) {
                    end = buffer_.size();
                    break;
                }
                end = buffer_.find('<', at_ + searched);
            }
            if (end - at_ > kLongestText) Fail("a text longer than 1 MiB");
            text_.clear();
            Decode(std::string_view(buffer_).substr(at_, end - at_), text_);
            at_ = end;
            return Token::kText;
        }
        // Room for the longest opener ("<![CDATA[").
        while (buffer_.size() - at_ < 9 && Fill()) {
        }
        const std::string_view ahead = std::string_view(buffer_).substr(at_);
        if (ahead.substr(0, 4) == "<!--") {
            at_ = FindAhead("-->", kLongestText, "a comment") + 3;
            continue;
        }
        if (ahead.substr(0, 2) == "<?") {
            at_ = FindAhead("?>", kLongestTag, "a processing instruction") + 2;
            continue;
        }
        if (ahead.substr(0, 9) == "<![CDATA[") {
            const std::size_t end = FindAhead("]]>", kLongestText, "a CDATA section");
            text_.assign(buffer_, at_ + 9, end - at_ - 9);
            at_ = end + 3;
            return Token::kText;
        }
        if (ahead.substr(0, 2) == "<!") Fail("a document type declaration, which a workbook never holds");
        // A tag ends at the first '>' outside quotes.
        // Counted from at_, which Fill may move.
        std::size_t length = 1;
        char quote = 0;
        for (;;) {
            if (at_ + length >= buffer_.size()) {
                if (length > kLongestTag) Fail("a tag longer than 64 KiB");
                if (!Fill()) Fail("cut short inside a tag");
                continue;
            }
            const char c = buffer_[at_ + length];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
            ++length;
        }
        const std::size_t end = at_ + length;
        if (length > kLongestTag) Fail("a tag longer than 64 KiB");
        const std::string_view tag = std::string_view(buffer_).substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        if (!tag.empty() && tag.front() == '/') {
            std::string_view rest = tag.substr(1);
            while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
            name_ = LocalName(rest);
            return Token::kEnd;
        }
        ParseTag(tag);
        return Token::kStart;
    }
}

void XmlScanner::ParseTag(std::string_view tag) {
    selfClosing_ = !tag.empty() && tag.back() == '/';
    if (selfClosing_) tag.remove_suffix(1);
    std::size_t i = 0;
    while (i < tag.size() && !IsSpace(tag[i])) ++i;
    if (i == 0) Fail("a tag without a name");
    name_ = LocalName(tag.substr(0, i));
    attributes_.clear();
    for (;;) {
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size()) return;
        const std::size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !IsSpace(tag[i])) ++i;
        const std::string_view attribute = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') Fail("an attribute without a value");
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) Fail("an attribute value without quotes");
        const char quote = tag[i];
        const std::size_t valueStart = ++i;
        while (i < tag.size() && tag[i] != quote) ++i;
        if (i >= tag.size()) Fail("an attribute value without its closing quote");
        attributes_.emplace_back(LocalName(attribute), tag.substr(valueStart, i - valueStart));
        ++i;
    }
}

std::optional<std::string_view> XmlScanner::Attribute(std::string_view local) {
    for (const auto& [name, raw] : attributes_) {
        if (name != local) continue;
        if (raw.find('&') == std::string_view::npos) return raw;
        attributeText_.clear();
        Decode(raw, attributeText_);
        return std::string_view(attributeText_);
    }
    return std::nullopt;
}

void XmlScanner::Decode(std::string_view raw, std::string& out) const {
    for (std::size_t i = 0; i < raw.size();) {
        const std::size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(raw.substr(i));
            return;
        }
        out.append(raw.substr(i, amp - i));
        const std::size_t semicolon = raw.find(';', amp);
        if (semicolon == std::string_view::npos || semicolon - amp > 12) Fail("a '&' that starts no reference");
        const std::string_view entity = raw.substr(amp + 1, semicolon - amp - 1);
        if (entity == "lt") {
            out.push_back('<');
        } else if (entity == "gt") {
            out.push_back('>');
        } else if (entity == "amp") {
            out.push_back('&');
        } else if (entity == "quot") {
            out.push_back('"');
        } else if (entity == "apos") {
            out.push_back('\'');
        } else if (entity.size() >= 2 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            std::uint32_t code = 0;
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            if (digits.empty()) Fail("an empty character reference");
            for (const char c : digits) {
                int digit = -1;
                if (c >= '0' && c <= '9') digit = c - '0';
                if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
                if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
                if (digit < 0) Fail("a character reference that is not a number");
                code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
                if (code > 0x10FFFF) Fail("a character reference past Unicode");
            }
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) Fail("a character reference that XML forbids");
            AppendUtf8(code, out);
        } else {
            Fail("an unknown entity &" + std::string(entity) + ";");
        }
        i = semicolon + 1;
    }
}
