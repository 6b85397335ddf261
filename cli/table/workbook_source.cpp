#include "table/workbook_source.h"

#include <algorithm>
#include <utility>

#include "table/cell_reference.h"
#include "table/zip_format.h"

namespace {

[[noreturn]] void FailPackage(const std::string& fileName, const std::string& what) {
    throw DataError(fileName, 0, DataProblem(what));
}

// Reads a small part whole and hands its scanner to `scan`.
template <typename Scan>
void ScanSmallPart(const ZipArchive& archive, const ZipEntry& entry, Scan&& scan) {
    const std::string text = ReadWholeEntry(archive, entry, WorkbookSource::kLongestSmallPart);
    std::size_t at = 0;
    XmlScanner scanner(
        [&](char* out, std::size_t capacity) {
            const std::size_t count = std::min(capacity, text.size() - at);
            std::copy_n(text.data() + at, count, out);
            at += count;
            return count;
        },
        entry.name);
    scan(scanner);
}

// A part name from a relationship's target, relative to the folder of the
// part whose relationships they are ("xl/") or absolute ("/xl/...").
std::string ResolvePart(const std::string& folder, std::string_view target) {
    if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
    std::string path = folder;
    while (target.substr(0, 3) == "../") {
        target.remove_prefix(3);
        if (!path.empty()) path.pop_back();
        const std::size_t slash = path.rfind('/');
        path = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    }
    return path + std::string(target);
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The column number of a cell reference ("B3" -> 2), 0 when it has none.
std::size_t ColumnOf(std::string_view reference) {
    std::size_t column = 0;
    for (const char c : reference) {
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
        if (column > WorkbookSource::kMostColumns) return WorkbookSource::kMostColumns + 1;
    }
    return column;
}

std::optional<std::size_t> PositiveNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    if (value == 0) return std::nullopt;
    return value;
}

std::size_t Power10(std::size_t exponent) {
    std::size_t power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

// Step 1 of the opening: the workbook's main part, named by the package's
// content types; an OpenDocument file or a zip of something else refused.
std::string WorkbookPartOf(const ZipArchive& archive, const std::string& fileName) {
    if (const ZipEntry* mimetype = archive.Find("mimetype")) {
        const std::string type = ReadWholeEntry(archive, *mimetype, WorkbookSource::kLongestSmallPart);
        if (type.find("opendocument") != std::string::npos) {
            FailPackage(fileName,
                        "an OpenDocument file (.ods), not an Office Open XML workbook; save it as .xlsx or CSV");
        }
    }
    const ZipEntry* types = archive.Find(kContentTypesPart);
    if (types == nullptr)
        FailPackage(fileName, "a zip file that is not a workbook; give a .xlsx workbook or a CSV table");
    std::string workbookPart;
    ScanSmallPart(archive, *types, [&](XmlScanner& xml) {
        for (XmlScanner::Token token; (token = xml.Next()) != XmlScanner::Token::kDocumentEnd;) {
            if (token != XmlScanner::Token::kStart || xml.name() != "Override") continue;
            const auto type = xml.Attribute("ContentType");
            if (!type || !EndsWith(*type, ".main+xml") || type->find("sheet") == std::string_view::npos) continue;
            if (type->find("spreadsheetml") == std::string_view::npos &&
                type->find("ms-excel") == std::string_view::npos) {
                continue;
            }
            if (const auto part = xml.Attribute("PartName")) {
                workbookPart = ResolvePart("", *part);
                return;
            }
        }
    });
    if (workbookPart.empty() || archive.Find(workbookPart) == nullptr) {
        FailPackage(fileName,
                    "a zip file that is not a workbook (no workbook part); give a .xlsx workbook or a CSV table");
    }
    return workbookPart;
}

// The parts that the workbook's relationships name: the sheet of `sheetId`
// with its type, and the shared strings.
struct SheetRelations {
    std::string sheetPart;
    std::string sheetType;
    std::string sharedPart;
};

// Step 3: the relationships of `workbookPart`, a damaged package refused.
SheetRelations RelationsOf(const ZipArchive& archive, const std::string& workbookPart, const std::string& sheetId,
                           const std::string& fileName) {
    const std::size_t slash = workbookPart.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : workbookPart.substr(0, slash + 1);
    const std::string relsPart = folder + "_rels/" + workbookPart.substr(folder.size()) + ".rels";
    const ZipEntry* rels = archive.Find(relsPart);
    if (rels == nullptr)
        FailPackage(fileName, "a damaged workbook (part " + relsPart + " missing); save it again, or save it as CSV");
    SheetRelations relations;
    ScanSmallPart(archive, *rels, [&](XmlScanner& xml) {
        for (XmlScanner::Token token; (token = xml.Next()) != XmlScanner::Token::kDocumentEnd;) {
            if (token != XmlScanner::Token::kStart || xml.name() != "Relationship") continue;
            const std::string type(xml.Attribute("Type").value_or(""));
            const std::string id(xml.Attribute("Id").value_or(""));
            const std::string target(xml.Attribute("Target").value_or(""));
            if (id == sheetId) {
                relations.sheetPart = ResolvePart(folder, target);
                relations.sheetType = type;
            }
            if (EndsWith(type, "/sharedStrings")) relations.sharedPart = ResolvePart(folder, target);
        }
    });
    return relations;
}

}  // namespace

std::string SheetPlaceName(const std::string& fileName, const std::string& sheetName) {
    return fileName + ", sheet " + sheetName;
}

WorkbookSource::Opened WorkbookSource::Open(std::FILE* stream, const std::string& fileName) {
    Opened opened;
    opened.fileName = fileName;
    opened.archive = std::make_unique<ZipArchive>(stream);
    const ZipArchive& archive = *opened.archive;
    const std::string workbookPart = WorkbookPartOf(archive, fileName);
    const ZipEntry* workbook = archive.Find(workbookPart);
    // Step 2: the first sheet's name and relationship.
    std::string sheetId;
    ScanSmallPart(archive, *workbook, [&](XmlScanner& xml) {
        for (XmlScanner::Token token; (token = xml.Next()) != XmlScanner::Token::kDocumentEnd;) {
            if (token != XmlScanner::Token::kStart || xml.name() != "sheet") continue;
            opened.sheetName = std::string(xml.Attribute("name").value_or(""));
            sheetId = std::string(xml.Attribute("id").value_or(""));
            return;
        }
    });
    if (sheetId.empty())
        FailPackage(fileName, "a workbook without a sheet; give a workbook whose first sheet holds the loads");
    const auto [sheetPart, sheetType, sharedPart] = RelationsOf(archive, workbookPart, sheetId, fileName);
    if (!sheetPart.empty() && !EndsWith(sheetType, "/worksheet")) {
        FailPackage(
            SheetPlaceName(fileName, opened.sheetName),
            "the first sheet is not a worksheet (a chart sheet or a dialog); make the sheet of loads the first");
    }
    opened.sheet = sheetPart.empty() ? nullptr : archive.Find(sheetPart);
    if (opened.sheet == nullptr) {
        FailPackage(fileName, "a damaged workbook (the part of sheet " + opened.sheetName +
                                  " missing); save it again, or save it as CSV");
    }
    if (!sharedPart.empty()) {
        opened.sharedStrings = archive.Find(sharedPart);
        if (opened.sharedStrings == nullptr) {
            FailPackage(fileName,
                        "a damaged workbook (part " + sharedPart + " missing); save it again, or save it as CSV");
        }
    }
    return opened;
}

WorkbookSource::WorkbookSource(std::FILE* stream, const std::string& fileName, TableLayout layout)
    : WorkbookSource(
          [&] {
              try {
                  return Open(stream, fileName);
              } catch (const ZipProblem& problem) {
                  FailPackage(fileName, problem.message);
              } catch (const XmlProblem& problem) {
                  FailPackage(fileName,
                              "a damaged workbook (" + problem.message + "); save it again, or save it as CSV");
              }
          }(),
          std::move(layout)) {}

WorkbookSource::WorkbookSource(Opened opened, TableLayout layout)
    : TableSource(SheetPlaceName(opened.fileName, opened.sheetName), PlaceKind::kSheetRow),
      fileName_(std::move(opened.fileName)),
      sheetName_(std::move(opened.sheetName)),
      sheetPartName_(opened.sheet->name),
      archive_(std::move(opened.archive)) {
    try {
        if (opened.sharedStrings != nullptr) ReadSharedStrings(*opened.sharedStrings);
        sheetPart_ = std::make_unique<ZipEntryReader>(*archive_, *opened.sheet, kLongestSheet);
        sheet_ = std::make_unique<XmlScanner>(
            [this](char* out, std::size_t capacity) { return sheetPart_->Read(out, capacity); }, opened.sheet->name);
    } catch (const ZipProblem& problem) {
        FailPackage(fileName_, problem.message);
    } catch (const XmlProblem& problem) {
        FailPackage(fileName_, "a damaged workbook (" + problem.message + "); save it again, or save it as CSV");
    }
    FindHeader(layout);
}

WorkbookSource::~WorkbookSource() = default;

char WorkbookSource::DecimalMark(std::optional<char>) const { return '.'; }

void WorkbookSource::ReadSharedStrings(const ZipEntry& entry) {
    ZipEntryReader part(*archive_, entry, kLongestSharedStringsPart);
    XmlScanner xml([&](char* out, std::size_t capacity) { return part.Read(out, capacity); }, entry.name);
    sharedStarts_.push_back(0);
    // A string's text is that of its <t> elements, those of its phonetic
    // runs (<rPh>) aside.
    bool inString = false;
    bool inText = false;
    std::size_t phonetic = 0;
    for (XmlScanner::Token token; (token = xml.Next()) != XmlScanner::Token::kDocumentEnd;) {
        if (token == XmlScanner::Token::kStart) {
            if (xml.name() == "si") {
                inString = true;
                if (xml.selfClosing()) {
                    inString = false;
                    if (sharedStarts_.size() > kMostSharedStrings)
                        FailPackage(fileName_, "more than 4,194,304 shared strings; save the loads as CSV");
                    sharedStarts_.push_back(sharedText_.size());
                }
            } else if (xml.name() == "rPh") {
                if (!xml.selfClosing()) ++phonetic;
            } else if (xml.name() == "t" && inString && phonetic == 0 && !xml.selfClosing()) {
                inText = true;
            }
        } else if (token == XmlScanner::Token::kEnd) {
            if (xml.name() == "si" && inString) {
                inString = false;
                if (sharedStarts_.size() > kMostSharedStrings)
                    FailPackage(fileName_, "more than 4,194,304 shared strings; save the loads as CSV");
                sharedStarts_.push_back(sharedText_.size());
            } else if (xml.name() == "rPh" && phonetic > 0) {
                --phonetic;
            } else if (xml.name() == "t") {
                inText = false;
            }
        } else if (token == XmlScanner::Token::kText && inText) {
            if (xml.text().size() > kSharedStringBytes - sharedText_.size()) {
                FailPackage(fileName_, "shared strings of more than 64 MiB of text; save the loads as CSV");
            }
            sharedText_.append(xml.text());
        }
    }
}

void WorkbookSource::FailCell(std::size_t rowNumber, std::size_t column, const std::string& what) const {
    throw DataError(name() + ", cell " + ColumnLetters(column) + std::to_string(rowNumber), 0, DataProblem(what));
}

std::string WorkbookSource::CellText(std::string_view cellName) {
    // The text of the element now open, to its end, nested elements aside
    // (the runs of an inline string are gathered by the caller).
    std::string text;
    for (;;) {
        const XmlScanner::Token token = sheet_->Next();
        if (token == XmlScanner::Token::kText) {
            if (sheet_->text().size() > kLongestCell - text.size()) {
                throw XmlProblem{"cell " + std::string(cellName) + " holds more than 128 KiB of text"};
            }
            text.append(sheet_->text());
        } else if (token == XmlScanner::Token::kEnd) {
            return text;
        } else if (token == XmlScanner::Token::kDocumentEnd) {
            throw XmlProblem{"the sheet is cut short"};
        } else if (!sheet_->selfClosing()) {
            throw XmlProblem{"an element inside a value"};
        }
    }
}

void WorkbookSource::ReadCell(Row& row, std::size_t& column) {
    const std::string reference(sheet_->Attribute("r").value_or(""));
    const std::string type(sheet_->Attribute("t").value_or("n"));
    const bool empty = sheet_->selfClosing();
    column = reference.empty() ? column + 1 : ColumnOf(reference);
    if (column == 0 || column > kMostColumns) throw XmlProblem{"a cell reference " + reference + " outside a sheet"};
    if (!reference.empty() &&
        PositiveNumber(std::string_view(reference).substr(ColumnLetters(column).size())) != row.number) {
        throw XmlProblem{"cell " + reference + " in row " + std::to_string(row.number)};
    }
    const std::string cellName = ColumnLetters(column) + std::to_string(row.number);
    std::optional<std::string> value;
    std::string inlineText;
    bool hasFormula = false;
    bool hasInline = false;
    std::size_t depth = 0;  // inside <is>
    while (!empty) {
        const XmlScanner::Token token = sheet_->Next();
        if (token == XmlScanner::Token::kDocumentEnd) throw XmlProblem{"the sheet is cut short"};
        if (token == XmlScanner::Token::kEnd) {
            if (sheet_->name() == "c") break;
            if (sheet_->name() == "is") depth = 0;
            continue;
        }
        if (token != XmlScanner::Token::kStart) continue;
        const std::string_view element = sheet_->name();
        if (element == "v") {
            value = sheet_->selfClosing() ? std::string() : CellText(cellName);
        } else if (element == "f") {
            hasFormula = true;
            if (!sheet_->selfClosing()) CellText(cellName);
        } else if (element == "is") {
            hasInline = true;
            if (!sheet_->selfClosing()) depth = 1;
        } else if (element == "rPh" && depth > 0 && !sheet_->selfClosing()) {
            // Phonetic runs are not the cell's text: skip to their end.
            for (XmlScanner::Token inner;
                 (inner = sheet_->Next()) != XmlScanner::Token::kEnd || sheet_->name() != "rPh";) {
                if (inner == XmlScanner::Token::kDocumentEnd) throw XmlProblem{"the sheet is cut short"};
            }
        } else if (element == "t" && depth > 0 && !sheet_->selfClosing()) {
            const std::string run = CellText(cellName);
            if (run.size() > kLongestCell - inlineText.size()) {
                throw XmlProblem{"cell " + cellName + " holds more than 128 KiB of text"};
            }
            inlineText += run;
        }
    }
    std::string text;
    if (type == "inlineStr") {
        text = hasInline ? inlineText : value.value_or("");
    } else if (!value || (hasFormula && value->empty() && type != "str")) {
        // A formula's empty value is no value, but for a formula of text.
        if (hasFormula)
            FailCell(
                row.number, column,
                "a formula without a value; open and save the workbook in a spreadsheet program, or give the value");
    } else if (type == "s") {
        const std::optional<std::size_t> index = PositiveNumber("1" + *value);
        // "1" before the index, so that index 0 reads as a positive number.
        const std::size_t position = index ? *index - Power10(value->size()) : 0;
        if (!index || position + 1 >= sharedStarts_.size()) {
            FailCell(
                row.number, column,
                "a shared string " + *value + " that the workbook does not hold; save it again, or save it as CSV");
        }
        text = sharedText_.substr(sharedStarts_[position], sharedStarts_[position + 1] - sharedStarts_[position]);
    } else if (type == "b") {
        text = *value == "1" ? "TRUE" : *value == "0" ? "FALSE" : *value;
    } else {
        text = *value;
    }
    if (column <= row.cells.size() && !row.cells[column - 1].empty()) {
        throw XmlProblem{"cell " + cellName + " given twice"};
    }
    if (text.empty()) return;
    if (row.cells.size() < column) row.cells.resize(column);
    row.cells[column - 1] = std::move(text);
}

bool WorkbookSource::ReadRow(Row& row) {
    while (!sheetDone_) {
        const XmlScanner::Token token = sheet_->Next();
        if (token == XmlScanner::Token::kDocumentEnd) {
            if (!inSheetData_) throw XmlProblem{"the sheet holds no sheetData"};
            throw XmlProblem{"the sheet is cut short"};
        }
        if (token == XmlScanner::Token::kEnd && sheet_->name() == "sheetData") {
            sheetDone_ = true;
            break;
        }
        if (token != XmlScanner::Token::kStart) continue;
        if (sheet_->name() == "sheetData") {
            inSheetData_ = true;
            if (sheet_->selfClosing()) sheetDone_ = true;
            continue;
        }
        if (!inSheetData_ || sheet_->name() != "row") continue;
        const auto given = sheet_->Attribute("r");
        const std::optional<std::size_t> number =
            given ? PositiveNumber(*given) : std::optional<std::size_t>(lastRow_ + 1);
        if (!number || *number > kMostRows || *number <= lastRow_) {
            throw XmlProblem{"a row numbered " + std::string(given.value_or("")) + " after row " +
                             std::to_string(lastRow_)};
        }
        lastRow_ = *number;
        row.number = *number;
        row.cells.clear();
        if (!sheet_->selfClosing()) {
            std::size_t column = 0;
            std::size_t bytes = 0;
            for (;;) {
                const XmlScanner::Token inner = sheet_->Next();
                if (inner == XmlScanner::Token::kDocumentEnd) throw XmlProblem{"the sheet is cut short"};
                if (inner == XmlScanner::Token::kEnd && sheet_->name() == "row") break;
                if (inner != XmlScanner::Token::kStart || sheet_->name() != "c") continue;
                ReadCell(row, column);
                if (column <= row.cells.size()) bytes += row.cells[column - 1].size() + 3;
                if (bytes > kLongestRow)
                    throw XmlProblem{"row " + std::to_string(row.number) + " holds more than 4 MiB of text"};
            }
        }
        if (!row.cells.empty()) return true;
    }
    return false;
}

void WorkbookSource::Build(const Row& row, Record& record) {
    raw_.clear();
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    spans.reserve(row.cells.size());
    std::vector<bool> quoted;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0) raw_.push_back(',');
        const std::string& cell = row.cells[i];
        const std::size_t start = raw_.size();
        const bool quote = cell.find_first_of(",\"\r\n") != std::string::npos;
        if (quote) {
            raw_.push_back('"');
            for (const char c : cell) {
                if (c == '"') raw_.push_back('"');
                raw_.push_back(c);
            }
            raw_.push_back('"');
        } else {
            raw_ += cell;
        }
        spans.emplace_back(start, raw_.size() - start);
        quoted.push_back(quote);
    }
    record.raw = raw_;
    record.line = row.number;
    record.fields.resize(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        record.fields[i].raw = std::string_view(raw_).substr(spans[i].first, spans[i].second);
        record.fields[i].quoted = quoted[i];
    }
}

void WorkbookSource::FindHeader(const TableLayout& layout) {
    if (!layout.isHeader) return;
    std::size_t bytes = 0;
    try {
        Row row;
        while (pending_.size() < kHeaderSearchLines && bytes <= kHeaderSearchBytes && ReadRow(row)) {
            if (layout.isHeader(row.cells)) {
                // The rows before it are a report's title and notes.
                for (std::size_t i = 0; i < pending_.size(); ++i) {
                    Build(pending_[i], scratchRecord_);
                    const std::size_t next = i + 1 < pending_.size() ? pending_[i + 1].number : row.number;
                    linesBeforeHeader_.push_back({std::string(scratchRecord_.raw), next - pending_[i].number - 1});
                }
                pending_.clear();
                pending_.push_back(std::move(row));
                return;
            }
            for (const std::string& cell : row.cells) bytes += cell.size() + 1;
            pending_.push_back(row);
        }
    } catch (const ZipProblem& problem) {
        FailPackage(name(), problem.message);
    } catch (const XmlProblem& problem) {
        FailPackage(name(), "a damaged workbook (" + problem.message + "); save it again, or save it as CSV");
    }
}

bool WorkbookSource::Next(Record& record) {
    if (nextPending_ < pending_.size()) {
        Build(pending_[nextPending_++], record);
        return true;
    }
    pending_.clear();
    nextPending_ = 0;
    try {
        if (!ReadRow(row_)) return false;
    } catch (const ZipProblem& problem) {
        Fail(lastRow_, problem.message);
    } catch (const XmlProblem& problem) {
        Fail(lastRow_, "a damaged workbook (" + problem.message + "); save it again, or save it as CSV");
    }
    Build(row_, record);
    return true;
}
