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
// a row or a cell of a workbook's sheet ("loads.xlsx, sheet Loads, row 3",
// "loads.xlsx, sheet Loads, cell C3", its file naming the sheet).
enum class PlaceKind { kLine, kSheetRow };

// A place in a table: its line (a sheet's row; 0: the table as a whole)
// and, for a message about one field, the field's column counted from 1
// (0: the line as a whole). A line converts to the place of the whole
// line. A delimited table names only the line: its messages name the
// column by its header.
struct TablePlace {
    TablePlace(std::size_t lineNumber = 0, std::size_t columnNumber = 0) : line(lineNumber), column(columnNumber) {}

    std::size_t line;
    std::size_t column;
};

// What a message's text calls a line of a table of `kind`: "line" for
// delimited text, "row" for a sheet, as AtPlace names its places; so that a
// message's body and a summary name a sheet's row as its prefix does.
std::string_view LineWord(PlaceKind kind);

// "line 3" or "row 3": `line` of a table of `kind` (LineWord).
std::string LineText(PlaceKind kind, std::size_t line);

// "100 lines" or "1 row": `count` lines of a table of `kind` (LineWord).
std::string LineCountText(PlaceKind kind, std::size_t count);

// "file:line: text", "file, row 3: text" or "file, cell C3: text" by
// `kind`, or "file: text" for line 0 (the table as a whole): how every
// message about a place in a table begins.
std::string AtPlace(std::string_view file, TablePlace place, std::string_view text, PlaceKind kind = PlaceKind::kLine);

class DataError : public std::runtime_error {
public:
    // `place.line` 0: the table as a whole.
    DataError(std::string file, TablePlace place, DataProblem problem, PlaceKind kind = PlaceKind::kLine);

    const std::string& file() const { return file_; }
    std::size_t line() const { return place_.line; }
    const TablePlace& place() const { return place_; }
    PlaceKind placeKind() const { return kind_; }
    const DataProblem& problem() const { return problem_; }

    // The problem at its place, without the hint: "file:line: message".
    std::string Text() const { return AtPlace(file_, place_, problem_.message, kind_); }

private:
    std::string file_;
    TablePlace place_;
    PlaceKind kind_;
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
