// The workbook reader on any bytes: the zip container and each of its
// parts, and the first sheet read as a table source, with and without a
// header search. A run must end in the records or in a clear refusal (a
// DataError, a ZipProblem); never a crash, a hang, another exception or
// memory past the reader's bounds. Each record's fields lie inside its
// raw text, and its rows come in rising order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "table/data_error.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) return 0;
    ReadParts(file);
    ReadSheet(file, false);
    ReadSheet(file, true);
    std::fclose(file);
    return 0;
}
