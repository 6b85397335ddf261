#include "table/data_error.h"

#include "table/cell_reference.h"

std::string_view LineWord(PlaceKind kind) {
    switch (kind) {
    case PlaceKind::kLine:
        return "line";
    case PlaceKind::kSheetRow:
        return "row";
    }
    return "line";
}

std::string LineText(PlaceKind kind, std::size_t line) {
    return std::string(LineWord(kind)) + " " + std::to_string(line);
}

std::string LineCountText(PlaceKind kind, std::size_t count) {
    return std::to_string(count) + " " + std::string(LineWord(kind)) + (count == 1 ? "" : "s");
}

std::string AtPlace(std::string_view file, TablePlace place, std::string_view text, PlaceKind kind) {
    std::string placed(file);
    if (place.line != 0) {
        if (kind == PlaceKind::kLine) {
            placed += ":" + std::to_string(place.line);
        } else if (place.column != 0) {
            placed += ", cell " + CellName(place.column, place.line);
        } else {
            placed += ", " + LineText(kind, place.line);
        }
    }
    placed += ": ";
    placed += text;
    return placed;
}

DataError::DataError(std::string file, TablePlace place, DataProblem problem, PlaceKind kind)
    : std::runtime_error(AtPlace(file, place, problem.message, kind)),
      file_(std::move(file)),
      place_(place),
      kind_(kind),
      problem_(std::move(problem)) {}
