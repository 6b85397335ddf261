#include "table/data_error.h"

std::string AtPlace(std::string_view file, std::size_t line, std::string_view text, PlaceKind kind) {
    std::string placed(file);
    if (line != 0) placed += (kind == PlaceKind::kSheetRow ? ", row " : ":") + std::to_string(line);
    placed += ": ";
    placed += text;
    return placed;
}

DataError::DataError(std::string file, std::size_t line, DataProblem problem, PlaceKind kind)
    : std::runtime_error(AtPlace(file, line, problem.message, kind)),
      file_(std::move(file)),
      line_(line),
      place_(kind),
      problem_(std::move(problem)) {}
