// The styles part of a copied workbook with the number formats of the
// cells the converter adds: a numFmt for each (its id past every id the
// part uses, and past 163, below which the ids are the spreadsheet
// programs' own) and a cell format for each at the end of cellXfs. Every
// existing format keeps its index, so every cell of the workbook keeps its
// look; the rest of the part is its bytes as they were. A number format
// that a cell format of the converter's own already shows (a workbook the
// converter wrote, converted again) is used as it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct StylesPlan {
    std::size_t firstStyle = 0;     // the index of the first cell format added
    std::size_t firstFormatId = 0;  // the id of the first number format added
    std::string prefix;             // of the part's element names: "x:" or empty
    // The number formats that cell formats as the converter writes them
    // show, with the cell formats' indices.
    std::vector<std::pair<std::string, std::size_t>> existing;
};

// How formats are added to `styles`; none for a part without cellXfs.
std::optional<StylesPlan> PlanStyles(std::string_view styles);

// `styles` with the number formats `codes` added as `plan` says.
std::string AppendFormats(std::string_view styles, const StylesPlan& plan, const std::vector<std::string>& codes);
