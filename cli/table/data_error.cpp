#include "table/data_error.h"

std::string AtPlace(std::string_view file, std::size_t line, std::string_view text) {
    std::string placed(file);
    if (line != 0) placed += ":" + std::to_string(line);
    placed += ": ";
    placed += text;
    return placed;
}

DataError::DataError(std::string file, std::size_t line, DataProblem problem)
    : std::runtime_error(AtPlace(file, line, problem.message)),
      file_(std::move(file)),
      line_(line),
      problem_(std::move(problem)) {}
