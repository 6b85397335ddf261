// The first sheet of an Office Open XML workbook (.xlsx, .xlsm) as a table
// source: one record per sheet row that holds a value, as a spreadsheet
// saved as CSV would give it (comma-separated, UTF-8, LF line ends, no
// byte-order mark), its line the row's number; messages name the sheet
// and the row ("loads.xlsx, sheet Loads, row 3").
//
// The package's [Content_Types].xml names the workbook part, the workbook
// its first sheet, and the workbook's relationships the sheet's part and
// the shared strings. A cell gives the text a spreadsheet shows for it as
// stored: a number its stored decimal text (the loads read it with the
// core's reader, so no digit is lost or invented), a shared or inline
// string its text, a boolean TRUE or FALSE, an error value its code
// (#N/A: data, which a load cell refuses), a formula its cached value; a
// formula without one is refused naming the cell. Cells missing from a
// row, gaps in the row and column numbers and cells out of column order
// are laid out as the sheet shows them; a row without a value is an empty
// line, skipped. Rows before the header are found as the delimited reader
// finds them (TableLayout.isHeader among the first kHeaderSearchLines
// rows and kHeaderSearchBytes bytes).
//
// Bounds (beyond the container's, zip_archive.h):
// - the sheet part inflates to at most kLongestSheet: four times a
//   1,000,000-row table of loads, and inflated in about 3 s;
// - the shared strings are held once, at most kSharedStringBytes of text
//   and kMostSharedStrings strings, from a part of at most
//   kLongestSharedStringsPart;
// - a cell's text is at most kLongestCell bytes (a spreadsheet cell holds
//   32,767 characters, at most 98,301 bytes of UTF-8), a row's record
//   kLongestRow bytes, its columns the 16,384 of a sheet (A to XFD), its
//   number the 1,048,576 rows of one;
// - the other parts are read whole, at most kLongestSmallPart each.
// So memory is in proportion to one row and the shared strings, never to
// the sheet, and a bomb is refused once a bound is passed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "table/record_reader.h"
#include "table/table_source.h"
#include "table/xml_scanner.h"
#include "table/zip_archive.h"

class WorkbookSource final : public TableSource {
public:
    static constexpr std::uint64_t kLongestSheet = std::uint64_t{1} << 30;
    static constexpr std::uint64_t kLongestSharedStringsPart = std::uint64_t{256} << 20;
    static constexpr std::size_t kSharedStringBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMostSharedStrings = std::size_t{1} << 22;
    static constexpr std::uint64_t kLongestSmallPart = std::uint64_t{4} << 20;
    static constexpr std::size_t kLongestCell = std::size_t{128} << 10;
    static constexpr std::size_t kLongestRow = std::size_t{4} << 20;
    static constexpr std::size_t kMostColumns = 16384;
    static constexpr std::size_t kMostRows = 1048576;

    // Reads the workbook in `stream` (seekable, kept open by the caller for
    // the source's life), `fileName` its name in messages. Throws
    // DataError for a package that is not a workbook or cannot be read.
    WorkbookSource(std::FILE* stream, const std::string& fileName, TableLayout layout = {});
    ~WorkbookSource() override;

    char delimiter() const override { return ','; }
    bool hasByteOrderMark() const override { return false; }
    bool usesCrLf() const override { return false; }
    TextEncoding encoding() const override { return TextEncoding::kUtf8; }
    const std::vector<LineBeforeHeader>& linesBeforeHeader() const override { return linesBeforeHeader_; }

    // A full stop, whatever the user gave: a workbook stores its numbers so.
    char DecimalMark(std::optional<char> given) const override;

    bool Next(Record& record) override;

    std::size_t LineOf(const Record& record, const Field&) const override { return record.line; }

    const std::string& sheetName() const { return sheetName_; }
    // The name of the sheet's part in the package ("xl/worksheets/sheet1.xml").
    const std::string& sheetPartName() const { return sheetPartName_; }

private:
    struct Opened {
        std::string fileName;
        std::unique_ptr<ZipArchive> archive;
        std::string sheetName;
        const ZipEntry* sheet = nullptr;
        const ZipEntry* sharedStrings = nullptr;
    };
    static Opened Open(std::FILE* stream, const std::string& fileName);
    WorkbookSource(Opened opened, TableLayout layout);

    struct Row {
        std::size_t number = 0;
        std::vector<std::string> cells;
    };

    // The next row that holds a value; false after the last.
    bool ReadRow(Row& row);
    void ReadCell(Row& row, std::size_t& column);
    std::string CellText(std::string_view cellName);
    void Build(const Row& row, Record& record);
    void FindHeader(const TableLayout& layout);
    void ReadSharedStrings(const ZipEntry& entry);
    [[noreturn]] void FailCell(std::size_t rowNumber, std::size_t column, const std::string& what) const;

    std::string fileName_;
    std::string sheetName_;
    std::string sheetPartName_;
    std::unique_ptr<ZipArchive> archive_;
    std::unique_ptr<ZipEntryReader> sheetPart_;
    std::unique_ptr<XmlScanner> sheet_;
    bool inSheetData_ = false;
    bool sheetDone_ = false;
    std::size_t lastRow_ = 0;

    std::string sharedText_;
    std::vector<std::size_t> sharedStarts_;  // one more than the strings

    std::vector<Row> pending_;  // rows read while finding the header
    std::size_t nextPending_ = 0;
    Row row_;
    std::string raw_;
    Record scratchRecord_;
    std::vector<LineBeforeHeader> linesBeforeHeader_;
};

// The name of the workbook's sheet-and-file for messages:
// "loads.xlsx, sheet Loads".
std::string SheetPlaceName(const std::string& fileName, const std::string& sheetName);
