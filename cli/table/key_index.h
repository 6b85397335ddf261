// The keys of a keyed table (the angles or the allowables): each key's text and
// the line it first appears on, numbered 0, 1, 2 ... in the order they were
// added, and found by their text without a string built for the search.
//
// A key that is a plain number (sign, digits, full stop, exponent) also
// finds a key of the same exact value ("10", "10.0", "1e1"), as a
// spreadsheet rewrites a number it saved: only where both are plain
// numbers, and only where one key of the table has that value. Other text
// matches byte for byte.
//
// The texts lie end to end in one string and the hash table holds 32-bit
// numbers, half full at most: beyond its text a key costs its end and line
// (16 bytes) and two to four slots (8 to 16 bytes). The values of the keys
// are the owners' own arrays, indexed by these numbers, so that every keyed
// table looks its keys up one way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class KeyIndex {
public:
    // The most keys an index holds: its slots hold number + 1 in 32 bits.
    static constexpr std::size_t kMostKeys = 0xFFFFFFFE;

    struct Entry {
        std::size_t number = 0;
        bool added = false;  // false: the key was there already
    };

    // Adds `key`, seen first on `line`, unless the index holds it; returns
    // its number either way. Throws std::length_error past kMostKeys keys.
    Entry Add(std::string_view key, std::size_t line);

    // The number of `key` as given (blanks count), else of the one key
    // with its value when it is a plain number, or none.
    std::optional<std::size_t> Find(std::string_view key) const;

    std::size_t size() const { return lines_.size(); }
    // The line on which key `number` was added.
    std::size_t LineOf(std::size_t number) const { return lines_[number]; }
    // The text of key `number`, valid until the next key is added.
    std::string_view KeyText(std::size_t number) const;

private:
    // The slot that holds `key`, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view key) const;
    void Grow();

    std::string texts_;                 // every key's text, end to end
    std::vector<std::size_t> ends_;     // where each key's text ends in texts_
    std::vector<std::size_t> lines_;    // the line each key was added on
    std::vector<std::uint32_t> slots_;  // number + 1 of the key in each slot, 0 for none
    // The keys that are plain numbers by their value's spelling (number +
    // 1, 0 for a value two keys have), made at the first search that needs
    // it: a table whose keys all match as written never costs it.
    mutable std::optional<std::unordered_map<std::string, std::uint32_t>> numbers_;
};
