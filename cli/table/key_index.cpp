#include "table/key_index.h"

#include <functional>
#include <stdexcept>

namespace {

constexpr std::size_t kFirstSlotCount = 16;  // a power of two, as every slot count

std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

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
    texts_ += key;
    ends_.push_back(texts_.size());
    lines_.push_back(line);
    slots_[slot] = static_cast<std::uint32_t>(size());
    return {size() - 1, true};
}

std::optional<std::size_t> KeyIndex::Find(std::string_view key) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint32_t found = slots_[SlotOf(key)];
    if (found == 0) return std::nullopt;
    return found - std::size_t{1};
}
