// The workbook reader on any bytes: the zip container and each of its
// parts, and the first sheet read as a table source, with and without a
// header search. A run must end in the records or in a clear refusal (a
// DataError, a ZipProblem); never a crash, a hang, another exception or
// memory past the reader's bounds. Each record's fields lie inside its
// raw text, and its rows come in rising order.
//
// The same bytes also give a small table (rows end at a line feed, cells
// at a comma, printable ASCII, tabs and control characters kept), which
// the target writes twice: as a minimal workbook (stored parts, inline
// strings and numbers, the characters XML cannot hold escaped as a
// spreadsheet escapes them, _xHHHH_, and the underscore of every "_x" as
// _x005F_) and as CSV. Where both read, they must give
// the same records: the same lines, fields and texts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "table/cell_reference.h"
#include "table/data_error.h"
#include "table/record_reader.h"
#include "table/workbook_source.h"
#include "table/zip_archive.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void ReadParts(std::FILE* file) {
    try {
        const ZipArchive archive(file);
        for (const ZipEntry& entry : archive.entries()) {
            try {
                ReadWholeEntry(archive, entry, std::uint64_t{1} << 20);
            } catch (const ZipProblem&) {
            }
        }
    } catch (const ZipProblem&) {
    }
}

void ReadSheet(std::FILE* file, bool searchHeader) {
    TableLayout layout;
    if (searchHeader) {
        layout.isHeader = [](const std::vector<std::string>& fields) {
            return !fields.empty() && fields.front() == "Fx";
        };
    }
    try {
        WorkbookSource source(file, "fuzz.xlsx", layout);
        Record record;
        std::size_t lastLine = 0;
        while (source.Next(record)) {
            Require(record.line > lastLine || lastLine == 0);
            lastLine = record.line;
            for (const Field& field : record.fields) {
                Require(field.raw.data() >= record.raw.data() &&
                        field.raw.data() + field.raw.size() <= record.raw.data() + record.raw.size());
            }
        }
    } catch (const DataError&) {
    } catch (const SheetProblem&) {
        // No sheet with the header among several: refused as the program words it.
    }
}

// Step 1 of the comparison: the table of the input's first bytes. Rows
// without a cell that holds text are left out, and a row's empty cells
// after its last text, as a sheet holds no such row or cell; so are the
// carriage return (a CSV reader reads it as a line end), NUL (the sign of
// UTF-16) and bytes past ASCII (the workbook's XML is UTF-8).
using Table = std::vector<std::vector<std::string>>;
constexpr std::size_t kTableBytes = 4096;

Table TableOf(const std::uint8_t* data, std::size_t size) {
    Table table(1, std::vector<std::string>(1));
    for (std::size_t i = 1; i < size && i < kTableBytes; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            table.emplace_back(1);
        } else if (c == ',') {
            table.back().emplace_back();
        } else if (c != '\r' && c != '\0' && data[i] < 0x80) {
            table.back().back().push_back(c);
        }
    }
    Table kept;
    for (std::vector<std::string>& row : table) {
        while (!row.empty() && row.back().empty()) row.pop_back();
        if (!row.empty()) kept.push_back(std::move(row));
    }
    return kept;
}

// `text` as the text of an XML element that reads back as `text`: XML's
// escapes, and a spreadsheet's for a control character and for every
// underscore before an "x". (Only those before an escape's shape would
// not do: the escape of the next character may end that shape, as in
// "_x0041" before a control character.)
std::string StoredText(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string stored;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' && i + 1 < text.size() && text[i + 1] == 'x') {
            stored += "_x005F_";
        } else if (c == '&') {
            stored += "&amp;";
        } else if (c == '<') {
            stored += "&lt;";
        } else if (c == '>') {
            stored += "&gt;";
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            stored += std::string("_x00") + kHex[(c >> 4) & 0xF] + kHex[c & 0xF] + "_";
        } else {
            stored.push_back(c);
        }
    }
    return stored;
}

// Whether the workbook may store `text` as a number: digits with a sign
// and a full stop, as a spreadsheet stores one.
bool IsPlainNumber(const std::string& text) {
    std::size_t digits = 0;
    std::size_t points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else if (!(c == '-' && i == 0)) {
            return false;
        }
    }
    return digits != 0 && points <= 1;
}

std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A zip package of stored parts.
std::string StoredPackage(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::string file;
    std::string directory;
    for (const auto& [name, data] : parts) {
        const std::uint32_t crc = Crc32(data);
        const std::size_t offset = file.size();
        for (std::string* header : {&file, &directory}) {
            const bool central = header == &directory;
            *header += central ? "PK\x01\x02" : "PK\x03\x04";
            if (central) PutLittle(*header, 20, 2);
            PutLittle(*header, 20, 2);
            PutLittle(*header, 0, 2);  // flags
            PutLittle(*header, 0, 2);  // stored
            PutLittle(*header, 0, 4);  // time and date
            PutLittle(*header, crc, 4);
            PutLittle(*header, data.size(), 4);
            PutLittle(*header, data.size(), 4);
            PutLittle(*header, name.size(), 2);
            PutLittle(*header, 0, 2);
            if (central) {
                PutLittle(*header, 0, 2);  // comment
                PutLittle(*header, 0, 8);  // disk, attributes
                PutLittle(*header, offset, 4);
            }
            *header += name;
        }
        file += data;
    }
    const std::size_t directoryOffset = file.size();
    file += directory;
    file += "PK\x05\x06";
    PutLittle(file, 0, 4);
    PutLittle(file, parts.size(), 2);
    PutLittle(file, parts.size(), 2);
    PutLittle(file, directory.size(), 4);
    PutLittle(file, directoryOffset, 4);
    PutLittle(file, 0, 2);
    return file;
}

// Step 2: the table as a workbook. `flags` bit 0: each row's cells last
// column first; bit 1: numbers as inline strings too.
std::string WorkbookOf(const Table& table, std::uint8_t flags) {
    std::string sheet = "<worksheet><sheetData>";
    for (std::size_t r = 0; r < table.size(); ++r) {
        const std::string number = std::to_string(r + 1);
        sheet += "<row r=\"" + number + "\">";
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            const std::string& text = table[r][c];
            if (text.empty()) continue;
            const std::string reference = CellName(c + 1, r + 1);
            if (IsPlainNumber(text) && (flags & 2) == 0) {
                cells.push_back("<c r=\"" + reference + "\"><v>" + text + "</v></c>");
            } else {
                cells.push_back("<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + StoredText(text) +
                                "</t></is></c>");
            }
        }
        if ((flags & 1) != 0) {
            for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) sheet += *cell;
        } else {
            for (const std::string& cell : cells) sheet += cell;
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    return StoredPackage({
        {"[Content_Types].xml",
         "<Types><Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>"},
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"Loads\" id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"sheet.xml\"/></Relationships>"},
        {"xl/sheet.xml", sheet},
    });
}

// Step 3: the table as CSV, a field quoted where it holds a quote.
std::string CsvOf(const Table& table) {
    std::string csv;
    for (const std::vector<std::string>& row : table) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c != 0) csv.push_back(',');
            if (row[c].find('"') == std::string::npos) {
                csv += row[c];
                continue;
            }
            csv.push_back('"');
            for (const char ch : row[c]) {
                if (ch == '"') csv.push_back('"');
                csv.push_back(ch);
            }
            csv.push_back('"');
        }
        csv.push_back('\n');
    }
    return csv;
}

// Each record of `source` as its line and field texts; false when the
// source refuses the table.
bool RecordsOf(TableSource& source, std::vector<std::vector<std::string>>& records) {
    try {
        Record record;
        std::string scratch;
        while (source.Next(record)) {
            std::vector<std::string>& texts = records.emplace_back();
            texts.push_back(std::to_string(record.line));
            for (const Field& field : record.fields) texts.emplace_back(FieldText(field, scratch));
        }
    } catch (const DataError&) {
        return false;
    }
    return true;
}

// Step 4: both read through their sources, record for record.
void CompareWithCsv(const std::uint8_t* data, std::size_t size) {
    const Table table = TableOf(data, size);
    std::string workbook = WorkbookOf(table, data[0]);
    std::string csv = CsvOf(table);
    std::vector<std::vector<std::string>> fromWorkbook;
    std::vector<std::vector<std::string>> fromCsv;
    bool workbookRead = false;
    bool csvRead = false;
    if (std::FILE* file = fmemopen(workbook.data(), workbook.size(), "rb")) {
        try {
            WorkbookSource source(file, "fuzz.xlsx");
            workbookRead = RecordsOf(source, fromWorkbook);
        } catch (const DataError&) {
        }
        std::fclose(file);
    }
    if (csv.empty()) {
        csvRead = true;  // no file of no bytes: fmemopen refuses one
    } else if (std::FILE* file = fmemopen(csv.data(), csv.size(), "rb")) {
        try {
            TableLayout layout;
            layout.delimiter = ',';
            RecordReader source(file, "fuzz.csv", RecordReader::kBlockSize, layout);
            csvRead = RecordsOf(source, fromCsv);
        } catch (const DataError&) {
        }
        std::fclose(file);
    }
    // A workbook of this table is well formed: its reader refuses none.
    Require(workbookRead);
    if (csvRead) Require(fromWorkbook == fromCsv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) return 0;
    ReadParts(file);
    ReadSheet(file, false);
    ReadSheet(file, true);
    std::fclose(file);
    CompareWithCsv(data, size);
    return 0;
}
