// The option a user probably meant when a typed option is unknown.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Returns the name in `names` closest to `typed`: the only one that starts
// with it ("--out" for "--output"), or else the nearest within two edits,
// counting a swap of neighbours as one ("--angel" for "--angle"). Nothing
// when no name is that close.
std::optional<std::string> ClosestName(const std::string& typed, const std::vector<std::string>& names);
