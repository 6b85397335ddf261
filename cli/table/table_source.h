// What the loads layer reads a table from: its records after the layout is
// known, each with the line it starts on, and what the writer needs to give
// the output the input's layout (its delimiter, line end, byte-order mark
// and encoding, and the lines before the header).
//
// The delimited-text reader (record_reader.h) is one source; a workbook's
// sheet (workbook_source.h) is another: it gives each row as a record
// whose raw text is the row written with commas (the writer copies records
// byte for byte), with each cell a field, a number as the decimal text the
// workbook stores, with a full stop as its decimal mark, so that the loads
// read the cell's number and no other; its line, the row's number in the
// sheet; no byte-order mark, UTF-8, LF line ends. Its field i is the
// sheet's column i + 1, so that a field's place names its cell.
//
// A source is read through this interface once per record, never per
// field: Next() is its one call in a table's loop.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/blank_text.h"
#include "table/data_error.h"
#include "table/utf16_text.h"

struct Field {
    std::string_view raw;  // as in the input, enclosing quotes included
    bool quoted = false;
};

// A line before the header, as the writer passes it on.
struct LineBeforeHeader {
    std::string text;                 // without its line end
    std::size_t emptyLinesAfter = 0;  // the empty lines between it and the next line of text
};

struct Record {
    std::string_view raw;  // the whole record as in the input, without its line end
    std::vector<Field> fields;
    std::size_t line = 0;  // the line it starts on, counted from 1
};

// The column of `field`, one of `record`'s fields, counted from 1.
inline std::size_t ColumnOf(const Record& record, const Field& field) {
    return static_cast<std::size_t>(&field - record.fields.data()) + 1;
}

class TableSource {
public:
    // How far a title and notes may push the header down, in lines of text
    // and in their bytes after the first line; a page break's lines are
    // bounded alike.
    static constexpr std::size_t kHeaderSearchLines = 100;
    static constexpr std::size_t kHeaderSearchBytes = std::size_t{1} << 20;

    virtual ~TableSource() = default;

    // What error messages call the table.
    const std::string& name() const { return name_; }

    virtual char delimiter() const = 0;
    virtual bool hasByteOrderMark() const = 0;
    virtual bool usesCrLf() const = 0;
    virtual TextEncoding encoding() const = 0;
    // The lines before the header, from the first non-blank one.
    virtual const std::vector<LineBeforeHeader>& linesBeforeHeader() const = 0;

    // The decimal mark of the table's numbers, `given` the one the user
    // gave. Throws DecimalMarkClash when it is the delimiter.
    virtual char DecimalMark(std::optional<char> given) const = 0;

    // Reads the next non-empty record into `record`; false at the end of
    // the table. Throws DataError for a record that cannot be read.
    virtual bool Next(Record& record) = 0;

    // Whether a record leaves out the empty fields at its end, as a
    // workbook's row leaves out its empty cells: a record shorter than the
    // header then is the header's width with those fields empty.
    virtual bool omitsTrailingEmptyFields() const { return false; }

    // The line on which `field` of `record` starts.
    virtual std::size_t LineOf(const Record& record, const Field& field) const = 0;

    // Where `field`, one of `record`'s fields, stands: the line it starts
    // on and its column. What a message about one field is failed at, so
    // that a delimited table names the line and a sheet the cell.
    TablePlace PlaceOf(const Record& record, const Field& field) const {
        return {LineOf(record, field), ColumnOf(record, field)};
    }

    // How this source names its places.
    PlaceKind placeKind() const { return place_; }

    // Throws the DataError of `problem` at `place` (line 0: the table as a
    // whole).
    [[noreturn]] void Fail(TablePlace place, DataProblem problem) const;

protected:
    explicit TableSource(std::string name, PlaceKind place = PlaceKind::kLine)
        : name_(std::move(name)), place_(place) {}
    TableSource(const TableSource&) = delete;
    TableSource& operator=(const TableSource&) = delete;
    // A source that learns its name late (a workbook's sheet, once chosen).
    void Rename(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
    PlaceKind place_;
};

// FieldText of a quoted field.
std::string_view QuotedFieldText(const Field& field, std::string& scratch);

// The text of `field`: its raw text, or for a quoted field the text between
// the quotes with each doubled quote made single. Uses `scratch` only when
// the field holds a doubled quote.
inline std::string_view FieldText(const Field& field, std::string& scratch) {
    return field.quoted ? QuotedFieldText(field, scratch) : field.raw;
}

// IsBlankRow for `record`, its fields read with FieldText into `scratch`.
inline bool IsBlankRecord(const Record& record, std::string& scratch) {
    return IsBlankRow(record.fields, [&](const Field& field) { return FieldText(field, scratch); });
}
