#include "table/key_index.h"

#include <functional>
#include <stdexcept>

namespace {

constexpr std::size_t kFirstSlotCount = 16;  // a power of two, as every slot count

std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The exact value of `text` when it is a plain number, in one spelling per
// value: "-" for a negative, the significant digits, "e" and the power of
// ten of the last one ("10.50" and "1.05e1" are "105e-1", "0" and "-0.0"
// are "0"); none for other text, and for an exponent of more than nine
// digits, which no key needs. Text, not a double, so that keys that differ
// beyond a double's digits stay apart.
std::optional<std::string> ValueSpelling(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::string digits;
    long long exponent = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) digits.push_back(text[at]);
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && IsDigit(text[at]); ++at) {
            digits.push_back(text[at]);
            --exponent;
        }
    }
    if (digits.empty()) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativePower = false;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) negativePower = text[at++] == '-';
        const std::size_t start = at;
        long long power = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            if (at - start == 9) return std::nullopt;
            power = power * 10 + (text[at] - '0');
        }
        if (at == start) return std::nullopt;
        exponent += negativePower ? -power : power;
    }
    if (at != text.size()) return std::nullopt;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return std::string("0");
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<long long>(digits.size() - 1 - last);
    return (negative ? "-" : "") + digits.substr(first, last + 1 - first) + "e" + std::to_string(exponent);
}

}  // namespace

std::string_view KeyIndex::KeyText(std::size_t number) const {
    const std::size_t begin = number == 0 ? 0 : ends_[number - 1];
    return std::string_view(texts_).substr(begin, ends_[number] - begin);
}

std::size_t KeyIndex::SlotOf(std::string_view key) const {
    // Linear probing: the table is at most half full, so a search ends
    // after a few slots.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0 || KeyText(slots_[slot] - 1) == key) return slot;
    }
}

void KeyIndex::Grow() {
    slots_.assign(slots_.empty() ? kFirstSlotCount : slots_.size() * 2, 0);
    for (std::size_t number = 0; number < size(); ++number) {
        slots_[SlotOf(KeyText(number))] = static_cast<std::uint32_t>(number + 1);
    }
}

KeyIndex::Entry KeyIndex::Add(std::string_view key, std::size_t line) {
    if ((size() + 1) * 2 > slots_.size()) Grow();
    const std::size_t slot = SlotOf(key);
    if (slots_[slot] != 0) return {slots_[slot] - std::size_t{1}, false};
    if (size() == kMostKeys) throw std::length_error("more than 4,294,967,294 keys in one table");
    numbers_.reset();
    texts_ += key;
    ends_.push_back(texts_.size());
    lines_.push_back(line);
    slots_[slot] = static_cast<std::uint32_t>(size());
    return {size() - 1, true};
}

std::optional<std::size_t> KeyIndex::Find(std::string_view key) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint32_t found = slots_[SlotOf(key)];
    if (found != 0) return found - std::size_t{1};
    const std::optional<std::string> value = ValueSpelling(key);
    if (!value) return std::nullopt;
    if (!numbers_) {
        numbers_.emplace();
        for (std::size_t number = 0; number < size(); ++number) {
            const std::optional<std::string> spelling = ValueSpelling(KeyText(number));
            if (!spelling) continue;
            const auto [slot, added] = numbers_->emplace(*spelling, static_cast<std::uint32_t>(number + 1));
            if (!added) slot->second = 0;
        }
    }
    const auto entry = numbers_->find(*value);
    if (entry == numbers_->end() || entry->second == 0) return std::nullopt;
    return entry->second - std::size_t{1};
}
