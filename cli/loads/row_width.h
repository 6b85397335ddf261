// Ragged rows: spreadsheets write rows of other widths than the header. A
// row that holds every column the converter reads is taken whatever its
// width, as long as nothing is lost: a longer row's extra fields must all
// be blank, and a shorter row must end after the last column read (a load,
// the angle or the key column), the columns it lacks being ones that are
// passed through or written. The writer (record_writer.h) pads a
// short row with empty fields up to the header's width and keeps a long
// row's extra fields after the results, so that every result stays under
// its name and a converted table converts to itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "table/table_source.h"

// A column that the converter reads from every row, and the name messages
// give it.
struct ReadColumn {
    std::size_t index = 0;
    std::string name;
};

class RowWidth {
public:
    // `width`: the header's number of fields; `read`: the columns read.
    RowWidth(std::size_t width, std::vector<ReadColumn> read);

    // Whether `record`, which is not blank, can be read and written: its
    // width is the header's, or it is ragged as above.
    bool Fits(const Record& record, std::string& scratch) const;

    // Why `record`, which does not fit, is refused: the width message
    // (WidthMessage in field_message.h), followed for a short row by the
    // first column read that it lacks and what to do.
    std::string ProblemOf(const Record& record) const;

private:
    std::size_t width_;
    std::vector<ReadColumn> read_;  // in the order of the header
};
