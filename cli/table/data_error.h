// What is wrong in a table, and where: the file, the line and the problem in
// words. The table layer knows nothing of the program's options: a hint
// that names one is given by its kind, and the program words it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// A hint that the program adds after a problem's message. These are the
// table layer's; a layer above numbers its own from kFirstOfLayerAbove on
// (loads/load_hint.h), so that this one names none of them.
enum class DataHint : int {
    kNone,
    kDecimalComma,  // the field is a number written with a decimal comma
    kDecimalPoint,  // the field is a number written with a decimal point
    kFirstOfLayerAbove,
};

// A problem in words, the hint that follows it, and what follows the hint.
struct DataProblem {
    DataProblem(std::string text, DataHint hintKind = DataHint::kNone, std::string afterHint = {})
        : message(std::move(text)), hint(hintKind), after(std::move(afterHint)) {}
    DataProblem(const char* text) : message(text), hint(DataHint::kNone) {}

    std::string message;
    DataHint hint;
    std::string after;  // a note that ends the message, after the hint
};

// How a place in a table is named: a line of delimited text ("file:3"), or
// a row of a workbook's sheet ("loads.xlsx, sheet Loads, row 3", its file
// naming the sheet).
enum class PlaceKind { kLine, kSheetRow };

// "file:line: text", or "file: text" for line 0 (the table as a whole): how
// every message about a place in a table begins.
std::string AtPlace(std::string_view file, std::size_t line, std::string_view text, PlaceKind kind = PlaceKind::kLine);

class DataError : public std::runtime_error {
public:
    // `line` 0: the table as a whole.
    DataError(std::string file, std::size_t line, DataProblem problem, PlaceKind kind = PlaceKind::kLine);

    const std::string& file() const { return file_; }
    std::size_t line() const { return line_; }
    PlaceKind place() const { return place_; }
    const DataProblem& problem() const { return problem_; }

    // The problem at its place, without the hint: "file:line: message".
    std::string Text() const { return AtPlace(file_, line_, problem_.message, place_); }

private:
    std::string file_;
    std::size_t line_;
    PlaceKind place_;
    DataProblem problem_;
};

// The decimal mark that a table's numbers would be read with is its
// delimiter: a number with decimals would read as two fields.
class DecimalMarkClash : public std::runtime_error {
public:
    DecimalMarkClash(std::string file, char mark)
        : std::runtime_error("the decimal mark is the delimiter"), file_(std::move(file)), mark_(mark) {}

    const std::string& file() const { return file_; }
    char mark() const { return mark_; }

private:
    std::string file_;
    char mark_;
};
