// A worksheet part copied row by row with cells set in some rows: the
// part is read as it is stored, token by token, and every byte of it is
// written again as it was, but for the rows given cells (each cell put in
// its column's place, in place of a cell the row has there) and the
// <dimension> element, which is left out: the used range grows with the
// cells added, and a spreadsheet program works the range out itself.
// A row given cells loses its `spans` attribute, a hint of its columns
// that the cells added would make wrong. One row is held at a time, at
// most kLongestRowXml bytes of it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/zip_writer.h"
#include "table/zip_archive.h"

// A cell to put in a row: its column (from 1) and its XML; empty XML takes
// the cell of that column away.
struct SetCell {
    std::size_t column = 0;
    std::string xml;
};

class SheetCopy {
public:
    static constexpr std::size_t kLongestRowXml = std::size_t{16} << 20;

    // Copies the part `sheet` of `archive` into the entry that `zip` has
    // begun, up to its rows. Throws ZipProblem when the part cannot be read
    // or its XML is broken.
    SheetCopy(const ZipArchive& archive, const ZipEntry& sheet, ZipWriter& zip);
    ~SheetCopy();

    // The prefix of the sheet's element names: "x:" or empty.
    const std::string& prefix() const { return prefix_; }

    // Copies the rows before `row`, then row `row` with `cells` (in the
    // order of their columns), or a new row of them where the part has
    // none. `row` is past any row given before.
    void SetCells(std::size_t row, const std::vector<SetCell>& cells);

    // Copies the rest of the part; the entry stays open for the caller.
    void Finish();

private:
    struct RowElement {
        std::size_t number = 0;
        std::string start;  // the start tag, "/>" and all for an empty row
        bool empty = false;
        // Its children in order: cells with their column, and the rest
        // (white space, other elements) with column 0.
        std::vector<std::pair<std::size_t, std::string>> children;
        std::string end;  // the end tag
    };

    // The next token (a tag, a comment, text) of the part, valid until the
    // next call; false at the part's end.
    bool NextToken(std::string_view& token);
    bool Fill();
    // Copies tokens up to the next row, which it reads into `row`; false
    // at the end of sheetData, which stays unread.
    bool ReadRow(RowElement& row);
    // Writes `row` as it was read.
    void WriteRow(const RowElement& row);
    void WriteMerged(const RowElement& row, const std::vector<SetCell>& cells);
    void WriteNewRow(std::size_t number, const std::vector<SetCell>& cells);
    [[noreturn]] void Broken(const std::string& what) const;

    ZipWriter& zip_;
    std::string part_;
    std::unique_ptr<ZipEntryReader> reader_;
    std::string buffer_;
    std::size_t at_ = 0;
    bool atEnd_ = false;
    std::string prefix_;
    bool closeSheetData_ = false;  // the part had <sheetData/>: its end tag is written after the rows
    bool rowsDone_ = false;
    std::size_t lastRow_ = 0;
    bool holding_ = false;  // held_ is a row read past the one asked for
    RowElement held_;
    std::string scratch_;
};
