// The writer of a table's records: each record copied byte for byte, with
// the results in their places.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "loads.h"
#include "loads/table_header.h"
#include "output/output_buffer.h"
#include "table/table_source.h"

// Writes records with the results in their places.
class RecordWriter {
public:
    RecordWriter(OutputBuffer& out, const TableColumns& columns, char delimiter, std::string_view lineEnd,
                 bool addsAngle)
        : out_(out),
          columns_(columns),
          delimiter_(delimiter),
          lineEnd_(lineEnd),
          addsAngle_(addsAngle),
          appendsOnly_(columns.AppendsOnly()),
          resultOfField_(columns.width, kPassedThrough) {
        std::vector<std::size_t> resultFields;
        for (std::size_t i = 0; i < kQuantityCount; ++i) {
            if (columns.results[i]) {
                resultOfField_[*columns.results[i]] = i;
                resultFields.push_back(*columns.results[i]);
            }
        }
        // A workbook written in place of the text needs to know which
        // fields are the converter's.
        out_.UseTableColumns(columns.width, std::move(resultFields));
    }

    // Writes `record` with the text of result i written by write(i): in its
    // column when the input has one, after the record otherwise (F and M
    // only with --resultants). Then writeMore() adds the fields that follow
    // the results. A ragged record (row_width.h) is written as wide as the
    // header, its missing fields empty, before the results that follow it;
    // its blank fields past the header's width come after them. In a table
    // without an angle column, `angle` comes first after the record: the
    // column's name, unit or the row's angle.
    template <typename WriteResult, typename WriteMore = void (*)()>
    void Write(
        const Record& record, std::string_view angle, WriteResult&& write, WriteMore&& writeMore = [] {}) {
        const std::size_t held = std::min(record.fields.size(), columns_.width);
        out_.MarkRecord({record.line, held, record.fields.size() - held});
        const Field& lastHeld = record.fields[held - 1];
        const char* const heldEnd = lastHeld.raw.data() + lastHeld.raw.size();
        const char* copied = record.raw.data();
        if (!appendsOnly_) {
            for (std::size_t f = 0; f < held; ++f) {
                if (resultOfField_[f] == kPassedThrough) continue;
                const Field& field = record.fields[f];
                out_.Append(std::string_view(copied, static_cast<std::size_t>(field.raw.data() - copied)));
                write(resultOfField_[f]);
                copied = field.raw.data() + field.raw.size();
            }
        }
        out_.Append(std::string_view(copied, static_cast<std::size_t>(heldEnd - copied)));
        for (std::size_t f = held; f < columns_.width; ++f) {
            out_.Append(delimiter_);
            if (resultOfField_[f] != kPassedThrough) write(resultOfField_[f]);
        }
        if (addsAngle_) {
            out_.Append(delimiter_);
            out_.Append(angle);
        }
        for (std::size_t i = 0; i < columns_.resultCount; ++i) {
            if (columns_.results[i]) continue;
            out_.Append(delimiter_);
            write(i);
        }
        writeMore();
        const char* const end = record.raw.data() + record.raw.size();
        out_.Append(std::string_view(heldEnd, static_cast<std::size_t>(end - heldEnd)));
        out_.Append(lineEnd_);
    }

    // Writes `record` as it is.
    void PassThrough(const Record& record) {
        out_.Append(record.raw);
        out_.Append(lineEnd_);
    }

private:
    // No result column is the field: it is passed through.
    static constexpr std::size_t kPassedThrough = kQuantityCount;

    OutputBuffer& out_;
    const TableColumns& columns_;
    char delimiter_;
    std::string_view lineEnd_;
    bool addsAngle_;
    bool appendsOnly_;
    std::vector<std::size_t> resultOfField_;
};
