// A sheet of an Office Open XML workbook (.xlsx, .xlsm) as a table
// source: one record per sheet row that holds a value, as a spreadsheet
// saved as CSV would give it (comma-separated, UTF-8, LF line ends, no
// byte-order mark), its line the row's number, its field i the sheet's
// column i + 1; messages name the sheet and the row ("loads.xlsx, sheet
// Loads, row 3"), and a message about one field its cell ("loads.xlsx,
// sheet Loads, cell C3").
//
// The package's [Content_Types].xml names the workbook part, the workbook
// its sheets in order, and the workbook's relationships each sheet's part,
// the shared strings and the styles. Which sheet is read, SheetChoice says:
// the one given by its name or number, or the first found by looking at
// each sheet's first rows for the header. A cell gives the text a
// spreadsheet shows for it as stored: a number its stored decimal text (the
// loads read it with the core's reader, so no digit is lost or invented),
// whatever its format (percent, currency, thousands: the stored number, not
// the text its format would make of it), but for a number in a format of a
// date or a time, which is its ISO text ("2024-01-02", in the workbook's 1900
// or 1904 date system; cell_format.h); a shared or inline string its text,
// its runs of rich text joined, its phonetic runs left out and its "_xHHHH_"
// escapes decoded (xstring_text.h); a boolean TRUE or FALSE, an error value
// its code (#N/A: data, which a load cell refuses), a formula its cached
// value; a formula without one is refused naming the cell. Cells missing
// from a row, gaps in the row and column numbers and cells out of column
// order are laid out as the sheet shows them; a row without a value is an
// empty line, skipped. Rows before the header are found as the delimited
// reader finds them (TableLayout.isHeader among the first kHeaderSearchLines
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
// - the other parts (the workbook, its relationships, the styles) are read
//   whole, at most kLongestSmallPart each; of the styles one byte per
//   cell style is kept, and each number format's kind.
// So memory is in proportion to one row and the shared strings, never to
// the sheet, and a bomb is refused once a bound is passed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "table/cell_format.h"
#include "table/cell_reference.h"
#include "table/record_reader.h"
#include "table/table_source.h"
#include "table/xml_scanner.h"
#include "table/zip_archive.h"

// Which sheet of a workbook a table is read from.
struct SheetChoice {
    // A sheet's name (any case), else its number from 1 in the workbook's
    // order, as the user gave it; empty: look for the sheet.
    std::string given;
    // Looking: the first worksheet whose name this tells is taken whatever
    // its header; null or none such: the first whose header is found.
    std::function<bool(std::string_view name)> preferred;
    // Looking: worksheets whose name this tells are never taken.
    std::function<bool(std::string_view name)> passedOver;
    // Looking: the sheets (by name) that other tables of the run read from
    // the same workbook, never taken.
    std::vector<std::string> taken;
};

// No sheet to read: none of the name or number given, the one given not a
// worksheet (a chart sheet or a dialog), or, looking, no sheet whose header
// is found among several, or none to look at. The program words it, as it
// names the option that picks the sheet.
class SheetProblem : public std::runtime_error {
public:
    enum class Kind { kUnknown, kNotWorksheet, kNoHeader };

    SheetProblem(Kind kind, std::string fileName, std::string given, std::vector<std::string> sheets,
                 std::vector<std::string> lookedAt);

    Kind kind() const { return kind_; }
    const std::string& fileName() const { return fileName_; }
    // The name or number given, or the sheet that is not a worksheet.
    const std::string& given() const { return given_; }
    // Every sheet's name, in the workbook's order.
    const std::vector<std::string>& sheets() const { return sheets_; }
    // The sheets looked at, for kNoHeader: none when every sheet was passed
    // over or taken.
    const std::vector<std::string>& lookedAt() const { return lookedAt_; }

private:
    Kind kind_;
    std::string fileName_;
    std::string given_;
    std::vector<std::string> sheets_;
    std::vector<std::string> lookedAt_;
};

class WorkbookSource final : public TableSource {
public:
    static constexpr std::uint64_t kLongestSheet = std::uint64_t{1} << 30;
    static constexpr std::uint64_t kLongestSharedStringsPart = std::uint64_t{256} << 20;
    static constexpr std::size_t kSharedStringBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMostSharedStrings = std::size_t{1} << 22;
    static constexpr std::uint64_t kLongestSmallPart = std::uint64_t{4} << 20;
    static constexpr std::size_t kLongestCell = std::size_t{128} << 10;
    static constexpr std::size_t kLongestRow = std::size_t{4} << 20;
    static constexpr std::size_t kMostColumns = kSheetColumns;
    static constexpr std::size_t kMostRows = 1048576;
    // A spreadsheet program holds as many sheets as memory allows; 4,096 is
    // far beyond a workbook of tables, and the list is looked through once.
    static constexpr std::size_t kMostSheets = 4096;

    // Reads the sheet that `choice` picks of the workbook in `stream`
    // (seekable, kept open by the caller for the source's life), `fileName`
    // its name in messages. Throws DataError for a package that is not a
    // workbook or cannot be read, SheetProblem for no sheet to read.
    WorkbookSource(std::FILE* stream, const std::string& fileName, TableLayout layout = {},
                   const SheetChoice& choice = {});
    ~WorkbookSource() override;

    // The names of the worksheets of the workbook in `stream`, in the
    // workbook's order. Throws DataError as the constructor does.
    static std::vector<std::string> WorksheetNames(std::FILE* stream, const std::string& fileName);
    // Whether the workbook in `stream` holds macros (its workbook part is
    // of the macro-enabled kind). Throws DataError as the constructor does.
    static bool HoldsMacros(std::FILE* stream, const std::string& fileName);

    char delimiter() const override { return ','; }
    bool hasByteOrderMark() const override { return false; }
    bool usesCrLf() const override { return false; }
    TextEncoding encoding() const override { return TextEncoding::kUtf8; }
    const std::vector<LineBeforeHeader>& linesBeforeHeader() const override { return linesBeforeHeader_; }

    // A full stop, whatever the user gave: a workbook stores its numbers so.
    char DecimalMark(std::optional<char> given) const override;

    bool Next(Record& record) override;

    std::size_t LineOf(const Record& record, const Field&) const override { return record.line; }
    bool omitsTrailingEmptyFields() const override { return true; }

    const std::string& sheetName() const { return sheetName_; }
    // How many worksheets the workbook holds: the sheets a table could be
    // read from.
    std::size_t worksheetCount() const;
    // The name of the sheet's part in the package ("xl/worksheets/sheet1.xml").
    const std::string& sheetPartName() const { return sheetPartName_; }
    // Whether the workbook part's content type is that of a workbook that
    // holds macros (zip_format.h), which a copy keeps.
    bool holdsMacros() const { return holdsMacros_; }

private:
    struct SheetPart {
        std::string name;
        std::string part;  // empty where the relationships name none
        bool worksheet = false;
    };
    struct Opened {
        std::string fileName;
        std::unique_ptr<ZipArchive> archive;
        std::string workbookPart;
        std::vector<SheetPart> sheets;
        const ZipEntry* sharedStrings = nullptr;
        bool holdsMacros = false;
    };
    static Opened Open(std::FILE* stream, const std::string& fileName);
    // Open, its package's problems thrown as DataError.
    static Opened OpenPackage(std::FILE* stream, const std::string& fileName);
    WorkbookSource(Opened opened, TableLayout layout, const SheetChoice& choice);
    // Starts reading sheet `index` from its first row.
    void StartSheet(std::size_t index);

    struct Row {
        std::size_t number = 0;
        std::vector<std::string> cells;
    };

    // The next row that holds a value; false after the last.
    bool ReadRow(Row& row);
    // A cell's elements as stored: its value, its inline string's text,
    // and whether it has a formula or an inline string.
    struct StoredCell {
        std::optional<std::string> value;
        std::string inlineText;
        bool hasFormula = false;
        bool hasInline = false;
    };
    // Reads the cell whose start the scanner is at into `row`; `column` is
    // the column of the cell before it, and becomes this one's.
    void ReadCell(Row& row, std::size_t& column);
    // The column that `reference` names in `row` (the one after `previous`
    // without a reference).
    std::size_t CellColumn(const Row& row, std::size_t previous, const std::string& reference) const;
    // The cell's elements up to its end.
    StoredCell ReadStoredCell(const std::string& cellName);
    // The text a spreadsheet shows for `cell` of type `type` and style
    // `style`, at `column` of row `rowNumber`.
    std::string ShownText(const StoredCell& cell, const std::string& type, std::optional<std::uint32_t> style,
                          std::size_t rowNumber, std::size_t column) const;
    std::string CellText(std::string_view cellName);
    void Build(const Row& row, Record& record);
    // Whether the header is found (or the layout finds none).
    bool FindHeader(const TableLayout& layout);
    void ReadSharedStrings(const ZipEntry& entry);
    // Ends the shared string that starts at `start` of sharedText_, its
    // escapes decoded.
    void EndSharedString(std::size_t start);
    // The date system and each cell style's format kind.
    void ReadCellFormats(const std::string& workbookPart);
    // The text of a number cell `value` in a format of `kind` (not a
    // plain number): its date or time, or `value` when it is none.
    std::string DateText(const std::string& value, NumberFormatKind kind) const;
    [[noreturn]] void FailCell(std::size_t rowNumber, std::size_t column, const std::string& what) const;

    std::string fileName_;
    std::string sheetName_;
    std::string sheetPartName_;
    std::unique_ptr<ZipArchive> archive_;
    std::vector<SheetPart> sheets_;
    bool holdsMacros_ = false;
    std::unique_ptr<ZipEntryReader> sheetPart_;
    std::unique_ptr<XmlScanner> sheet_;
    bool inSheetData_ = false;
    bool sheetDone_ = false;
    std::size_t lastRow_ = 0;

    bool date1904_ = false;
    std::vector<NumberFormatKind> formatKinds_;  // by cell style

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
