// The rows of a table that took --angle because the angles table (--angles,
// or the allowables' angle column) has no angle for their key: counted, so
// that the run says so at its end instead of falling back without a word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class AngleFallbacks {
public:
    // Counts a row whose key `key` (blanks around it ignored) is not in the
    // angles table.
    void Add(std::string_view key);

    bool Any() const { return rows_ != 0; }

    // Keeps what the note names besides the keys: `angle`, the angle taken,
    // and `tableName`, the angles table's name.
    void Describe(double angle, std::string tableName);

    // One line without the program name or line end: `2 rows took --angle
    // 10; keys "2", "7" are not in ang.csv`, the first three keys in the
    // order met, then "..." when there are more. `angleName` is how the
    // program names the angle taken ("--angle").
    std::string Text(std::string_view angleName) const;

private:
    static constexpr std::size_t kKeysNamed = 3;

    std::size_t rows_ = 0;
    std::vector<std::string> keys_;  // the first kKeysNamed different keys
    bool moreKeys_ = false;
    double angle_ = 0.0;
    std::string tableName_;
};
