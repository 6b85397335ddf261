#include "close_name.h"

#include <algorithm>
#include <cstddef>

namespace {

// Two edits catch a doubled or dropped letter next to a swap; more would
// offer --csv for --fast.
constexpr std::size_t kMostEdits = 2;

// Insertions, deletions, substitutions and swaps of neighbours, each one
// edit (the optimal string alignment distance).
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> ClosestName(const std::string& typed, const std::vector<std::string>& names) {
    std::vector<std::string> extending;
    for (const std::string& name : names) {
        if (name.size() > typed.size() && name.compare(0, typed.size(), typed) == 0) extending.push_back(name);
    }
    if (extending.size() == 1) return extending.front();

    std::optional<std::string> best;
    std::size_t bestDistance = kMostEdits + 1;
    for (const std::string& name : names) {
        const std::size_t distance = EditDistance(typed, name);
        if (distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}
