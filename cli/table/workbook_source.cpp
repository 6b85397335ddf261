#include "table/workbook_source.h"

#include <algorithm>
#include <map>
#include <utility>

#include "table/cell_reference.h"
#include "table/column_name.h"
#include "table/table_number.h"
#include "table/xstring_text.h"
#include "table/zip_format.h"

namespace {

[[noreturn]] void FailPackage(const std::string& fileName, const std::string& what) {
    throw DataError(fileName, 0, DataProblem(what));
}

// Reads a small part whole and hands its scanner to `scan`.
template <typename Scan>
void ScanSmallPart(const ZipArchive& archive, const ZipEntry& entry, Scan&& scan) {
    const std::string text = ReadWholeEntry(archive, entry, WorkbookSource::kLongestSmallPart);
    XmlScanner scanner(TextFeed(text), entry.name);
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

// The workbook's main part, and whether its content type is that of a
// workbook that holds macros.
struct MainPart {
    std::string part;
    bool holdsMacros = false;
};

// Step 1 of the opening: the workbook's main part, named by the package's
// content types; an OpenDocument file or a zip of something else refused.
MainPart WorkbookPartOf(const ZipArchive& archive, const std::string& fileName) {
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
    MainPart workbook;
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
                workbook.part = ResolvePart("", *part);
                // Content types are compared without case (RFC 2045).
                workbook.holdsMacros = EqualIgnoringCase(*type, kMacroWorkbookContentType);
                return;
            }
        }
    });
    if (workbook.part.empty() || archive.Find(workbook.part) == nullptr) {
        FailPackage(fileName,
                    "a zip file that is not a workbook (no workbook part); give a .xlsx workbook or a CSV table");
    }
    return workbook;
}

// What the workbook's relationships name: each sheet's part and type by
// the relationship's id, and the shared strings.
struct SheetRelations {
    struct Target {
        std::string part;
        std::string type;
    };
    // By id; the part's bound (kLongestSmallPart) bounds how many.
    std::map<std::string, Target> targets;
    std::string sharedPart;
};

// Step 3: the relationships of `workbookPart`, a damaged package refused.
SheetRelations RelationsOf(const ZipArchive& archive, const std::string& workbookPart, const std::string& fileName) {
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
            if (EndsWith(type, "/sharedStrings")) relations.sharedPart = ResolvePart(folder, target);
            relations.targets.emplace(id, SheetRelations::Target{ResolvePart(folder, target), type});
        }
    });
    return relations;
}

// A number of up to 9 digits, 0 included ("s" of a cell, "numFmtId").
std::optional<std::uint32_t> IndexNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

// The part of the workbook's styles, named by its relationships, or empty.
std::string StylesPartOf(const ZipArchive& archive, const std::string& workbookPart) {
    const std::size_t slash = workbookPart.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : workbookPart.substr(0, slash + 1);
    const ZipEntry* rels = archive.Find(folder + "_rels/" + workbookPart.substr(folder.size()) + ".rels");
    std::string stylesPart;
    if (rels == nullptr) return stylesPart;
    ScanSmallPart(archive, *rels, [&](XmlScanner& xml) {
        for (XmlScanner::Token token; (token = xml.Next()) != XmlScanner::Token::kDocumentEnd;) {
            if (token != XmlScanner::Token::kStart || xml.name() != "Relationship") continue;
            if (!EndsWith(xml.Attribute("Type").value_or(""), "/styles")) continue;
            stylesPart = ResolvePart(folder, xml.Attribute("Target").value_or(""));
            return;
        }
    });
    return stylesPart;
}

// Whether the workbook counts its dates from 1904 (workbookPr date1904).
bool UsesDate1904(const ZipArchive& archive, const ZipEntry& workbook) {
    bool date1904 = false;
    ScanSmallPart(archive, workbook, [&](XmlScanner& xml) {
        for (XmlScanner::Token token; (token = xml.Next()) != XmlScanner::Token::kDocumentEnd;) {
            if (token != XmlScanner::Token::kStart || xml.name() != "workbookPr") continue;
            const std::string_view value = xml.Attribute("date1904").value_or("");
            date1904 = value == "1" || value == "true";
            return;
        }
    });
    return date1904;
}

// The format kind of each cell style (cellXfs, by index) of the styles
// part: its numFmtId, a built-in format or one of the part's numFmts,
// which come before the cell styles (a differential format's numFmt, in
// dxfs, is no cell's).
std::vector<NumberFormatKind> FormatKindsOf(const ZipArchive& archive, const ZipEntry& styles) {
    std::map<std::uint32_t, NumberFormatKind> custom;
    std::vector<NumberFormatKind> kinds;
    ScanSmallPart(archive, styles, [&](XmlScanner& xml) {
        bool inNumFmts = false;
        bool inCellXfs = false;
        for (XmlScanner::Token token; (token = xml.Next()) != XmlScanner::Token::kDocumentEnd;) {
            if (token == XmlScanner::Token::kEnd) {
                if (xml.name() == "numFmts") inNumFmts = false;
                if (xml.name() == "cellXfs") inCellXfs = false;
                continue;
            }
            if (token != XmlScanner::Token::kStart) continue;
            if (xml.name() == "numFmts") {
                inNumFmts = !xml.selfClosing();
            } else if (xml.name() == "cellXfs") {
                inCellXfs = !xml.selfClosing();
            } else if (xml.name() == "numFmt" && inNumFmts) {
                const std::optional<std::uint32_t> id = IndexNumber(xml.Attribute("numFmtId").value_or(""));
                if (id) custom[*id] = FormatCodeKind(xml.Attribute("formatCode").value_or(""));
            } else if (xml.name() == "xf" && inCellXfs) {
                const std::uint32_t id = IndexNumber(xml.Attribute("numFmtId").value_or("")).value_or(0);
                // A format of the part's own takes the place of a built-in
                // one of its number.
                const auto found = custom.find(id);
                kinds.push_back(found != custom.end() ? found->second : BuiltInFormatKind(id));
            }
        }
    });
    return kinds;
}

// The sheet named `text` (any case), else the one numbered so from 1; none
// for neither.
std::optional<std::size_t> GivenSheet(const std::vector<std::string>& names, const std::string& text) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (EqualIgnoringCase(names[i], text)) return i;
    }
    const std::optional<std::size_t> number = PositiveNumber(text);
    if (number && *number <= names.size()) return *number - 1;
    return std::nullopt;
}

}  // namespace

std::string SheetPlaceName(const std::string& fileName, const std::string& sheetName) {
    return fileName + ", sheet " + sheetName;
}

SheetProblem::SheetProblem(Kind kind, std::string fileName, std::string given, std::vector<std::string> sheets,
                           std::vector<std::string> lookedAt)
    : std::runtime_error("no sheet to read"),
      kind_(kind),
      fileName_(std::move(fileName)),
      given_(std::move(given)),
      sheets_(std::move(sheets)),
      lookedAt_(std::move(lookedAt)) {}

WorkbookSource::Opened WorkbookSource::Open(std::FILE* stream, const std::string& fileName) {
    Opened opened;
    opened.fileName = fileName;
    opened.archive = std::make_unique<ZipArchive>(stream);
    const ZipArchive& archive = *opened.archive;
    const MainPart main = WorkbookPartOf(archive, fileName);
    const std::string& workbookPart = main.part;
    opened.workbookPart = workbookPart;
    opened.holdsMacros = main.holdsMacros;
    const ZipEntry* workbook = archive.Find(workbookPart);
    // Step 2: the sheets' names and relationships, in the workbook's order.
    std::vector<std::string> ids;
    ScanSmallPart(archive, *workbook, [&](XmlScanner& xml) {
        for (XmlScanner::Token token; (token = xml.Next()) != XmlScanner::Token::kDocumentEnd;) {
            if (token != XmlScanner::Token::kStart || xml.name() != "sheet") continue;
            if (opened.sheets.size() == kMostSheets)
                FailPackage(fileName, "a workbook of more than 4,096 sheets; save the loads as CSV");
            SheetPart sheet;
            sheet.name = std::string(xml.Attribute("name").value_or(""));
            ids.emplace_back(xml.Attribute("id").value_or(""));
            opened.sheets.push_back(std::move(sheet));
        }
    });
    if (opened.sheets.empty())
        FailPackage(fileName, "a workbook without a sheet; give a workbook with a sheet of loads");
    const SheetRelations relations = RelationsOf(archive, workbookPart, fileName);
    for (std::size_t i = 0; i < opened.sheets.size(); ++i) {
        const auto target = relations.targets.find(ids[i]);
        if (ids[i].empty() || target == relations.targets.end()) continue;
        opened.sheets[i].part = target->second.part;
        opened.sheets[i].worksheet = EndsWith(target->second.type, "/worksheet");
    }
    if (!relations.sharedPart.empty()) {
        opened.sharedStrings = archive.Find(relations.sharedPart);
        if (opened.sharedStrings == nullptr) {
            FailPackage(fileName, "a damaged workbook (part " + relations.sharedPart +
                                      " missing); save it again, or save it as CSV");
        }
    }
    return opened;
}

WorkbookSource::WorkbookSource(std::FILE* stream, const std::string& fileName, TableLayout layout,
                               const SheetChoice& choice)
    : WorkbookSource(OpenPackage(stream, fileName), std::move(layout), choice) {}

WorkbookSource::Opened WorkbookSource::OpenPackage(std::FILE* stream, const std::string& fileName) {
    try {
        return Open(stream, fileName);
    } catch (const ZipProblem& problem) {
        FailPackage(fileName, problem.message);
    } catch (const XmlProblem& problem) {
        FailPackage(fileName, "a damaged workbook (" + problem.message + "); save it again, or save it as CSV");
    }
}

std::vector<std::string> WorkbookSource::WorksheetNames(std::FILE* stream, const std::string& fileName) {
    std::vector<std::string> names;
    for (const SheetPart& sheet : OpenPackage(stream, fileName).sheets) {
        if (sheet.part.empty() || sheet.worksheet) names.push_back(sheet.name);
    }
    return names;
}

bool WorkbookSource::HoldsMacros(std::FILE* stream, const std::string& fileName) {
    return OpenPackage(stream, fileName).holdsMacros;
}

WorkbookSource::WorkbookSource(Opened opened, TableLayout layout, const SheetChoice& choice)
    : TableSource(opened.fileName, PlaceKind::kSheetRow),
      fileName_(std::move(opened.fileName)),
      archive_(std::move(opened.archive)),
      sheets_(std::move(opened.sheets)),
      holdsMacros_(opened.holdsMacros) {
    try {
        ReadCellFormats(opened.workbookPart);
        if (opened.sharedStrings != nullptr) ReadSharedStrings(*opened.sharedStrings);
    } catch (const ZipProblem& problem) {
        FailPackage(fileName_, problem.message);
    } catch (const XmlProblem& problem) {
        FailPackage(fileName_, "a damaged workbook (" + problem.message + "); save it again, or save it as CSV");
    }
    std::vector<std::string> names;
    for (const SheetPart& sheet : sheets_) names.push_back(sheet.name);

    // A sheet given is read whatever its header.
    if (!choice.given.empty()) {
        const std::optional<std::size_t> given = GivenSheet(names, choice.given);
        if (!given) throw SheetProblem(SheetProblem::Kind::kUnknown, fileName_, choice.given, names, {});
        if (!sheets_[*given].part.empty() && !sheets_[*given].worksheet) {
            throw SheetProblem(SheetProblem::Kind::kNotWorksheet, fileName_, sheets_[*given].name, names, {});
        }
        StartSheet(*given);
        FindHeader(layout);
        return;
    }

    // Looking: the worksheets that neither serve another table nor are
    // passed over by their name; a sheet of the preferred name first, else
    // the first whose header is found. A single one is read whatever its
    // header, so that its message says what it lacks.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        const SheetPart& sheet = sheets_[i];
        if (!sheet.part.empty() && !sheet.worksheet) continue;
        const bool taken = std::any_of(choice.taken.begin(), choice.taken.end(),
                                       [&](const std::string& name) { return name == sheet.name; });
        if (taken || (choice.passedOver && choice.passedOver(sheet.name))) continue;
        candidates.push_back(i);
    }
    if (choice.preferred) {
        for (const std::size_t i : candidates) {
            if (!choice.preferred(sheets_[i].name)) continue;
            StartSheet(i);
            FindHeader(layout);
            return;
        }
    }
    std::vector<std::string> lookedAt;
    for (const std::size_t i : candidates) {
        StartSheet(i);
        if (FindHeader(layout) || candidates.size() == 1) return;
        lookedAt.push_back(sheets_[i].name);
    }
    throw SheetProblem(SheetProblem::Kind::kNoHeader, fileName_, {}, names, lookedAt);
}

std::size_t WorkbookSource::worksheetCount() const {
    return static_cast<std::size_t>(std::count_if(
        sheets_.begin(), sheets_.end(), [](const SheetPart& sheet) { return sheet.part.empty() || sheet.worksheet; }));
}

void WorkbookSource::StartSheet(std::size_t index) {
    const SheetPart& sheet = sheets_[index];
    sheetName_ = sheet.name;
    Rename(SheetPlaceName(fileName_, sheetName_));
    const ZipEntry* entry = sheet.part.empty() ? nullptr : archive_->Find(sheet.part);
    if (entry == nullptr) {
        FailPackage(fileName_, "a damaged workbook (the part of sheet " + sheetName_ +
                                   " missing); save it again, or save it as CSV");
    }
    sheetPartName_ = entry->name;
    sheet_.reset();
    sheetPart_.reset();
    inSheetData_ = false;
    sheetDone_ = false;
    lastRow_ = 0;
    pending_.clear();
    nextPending_ = 0;
    linesBeforeHeader_.clear();
    try {
        sheetPart_ = std::make_unique<ZipEntryReader>(*archive_, *entry, kLongestSheet);
        sheet_ = std::make_unique<XmlScanner>(
            [this](char* out, std::size_t capacity) { return sheetPart_->Read(out, capacity); }, entry->name);
    } catch (const ZipProblem& problem) {
        FailPackage(fileName_, problem.message);
    } catch (const XmlProblem& problem) {
        FailPackage(fileName_, "a damaged workbook (" + problem.message + "); save it again, or save it as CSV");
    }
}

WorkbookSource::~WorkbookSource() = default;

char WorkbookSource::DecimalMark(std::optional<char>) const { return '.'; }

void WorkbookSource::ReadCellFormats(const std::string& workbookPart) {
    date1904_ = UsesDate1904(*archive_, *archive_->Find(workbookPart));
    const std::string stylesPart = StylesPartOf(*archive_, workbookPart);
    if (stylesPart.empty()) return;
    const ZipEntry* styles = archive_->Find(stylesPart);
    if (styles == nullptr) {
        FailPackage(fileName_,
                    "a damaged workbook (part " + stylesPart + " missing); save it again, or save it as CSV");
    }
    formatKinds_ = FormatKindsOf(*archive_, *styles);
}

void WorkbookSource::EndSharedString(std::size_t start) {
    if (sharedStarts_.size() > kMostSharedStrings)
        FailPackage(fileName_, "more than 4,194,304 shared strings; save the loads as CSV");
    if (MayHoldXstringEscape(std::string_view(sharedText_).substr(start))) {
        // Decoded in place: a decoded text is never longer.
        const std::string decoded = DecodeXstring(std::string_view(sharedText_).substr(start));
        sharedText_.replace(start, std::string::npos, decoded);
    }
    sharedStarts_.push_back(sharedText_.size());
}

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
                    EndSharedString(sharedText_.size());
                }
            } else if (xml.name() == "rPh") {
                if (!xml.selfClosing()) ++phonetic;
            } else if (xml.name() == "t" && inString && phonetic == 0 && !xml.selfClosing()) {
                inText = true;
            }
        } else if (token == XmlScanner::Token::kEnd) {
            if (xml.name() == "si" && inString) {
                inString = false;
                EndSharedString(sharedStarts_.back());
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
    Fail({rowNumber, column}, what);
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

std::string WorkbookSource::DateText(const std::string& value, NumberFormatKind kind) const {
    std::string scratch;
    const std::optional<double> serial = ReadTableNumber(value, '.', scratch);
    if (!serial) return value;
    return SerialText(*serial, kind, date1904_).value_or(value);
}

void WorkbookSource::ReadCell(Row& row, std::size_t& column) {
    const std::string reference(sheet_->Attribute("r").value_or(""));
    const std::string type(sheet_->Attribute("t").value_or("n"));
    const std::optional<std::uint32_t> style = IndexNumber(sheet_->Attribute("s").value_or("0"));
    const bool empty = sheet_->selfClosing();
    column = CellColumn(row, column, reference);
    const std::string cellName = CellName(column, row.number);
    const StoredCell cell = empty ? StoredCell{} : ReadStoredCell(cellName);
    std::string text = ShownText(cell, type, style, row.number, column);
    if (column <= row.cells.size() && !row.cells[column - 1].empty()) {
        throw XmlProblem{"cell " + cellName + " given twice"};
    }
    if (text.empty()) return;
    if (row.cells.size() < column) row.cells.resize(column);
    row.cells[column - 1] = std::move(text);
}

std::size_t WorkbookSource::CellColumn(const Row& row, std::size_t previous, const std::string& reference) const {
    const std::size_t column = reference.empty() ? previous + 1 : ColumnOfReference(reference);
    if (column == 0 || column > kMostColumns) throw XmlProblem{"a cell reference " + reference + " outside a sheet"};
    if (!reference.empty() &&
        PositiveNumber(std::string_view(reference).substr(ColumnLetters(column).size())) != row.number) {
        throw XmlProblem{"cell " + reference + " in row " + std::to_string(row.number)};
    }
    return column;
}

WorkbookSource::StoredCell WorkbookSource::ReadStoredCell(const std::string& cellName) {
    StoredCell cell;
    std::size_t depth = 0;  // inside <is>
    for (;;) {
        const XmlScanner::Token token = sheet_->Next();
        if (token == XmlScanner::Token::kDocumentEnd) throw XmlProblem{"the sheet is cut short"};
        if (token == XmlScanner::Token::kEnd) {
            if (sheet_->name() == "c") return cell;
            if (sheet_->name() == "is") depth = 0;
            continue;
        }
        if (token != XmlScanner::Token::kStart) continue;
        const std::string_view element = sheet_->name();
        if (element == "v") {
            cell.value = sheet_->selfClosing() ? std::string() : CellText(cellName);
        } else if (element == "f") {
            cell.hasFormula = true;
            if (!sheet_->selfClosing()) CellText(cellName);
        } else if (element == "is") {
            cell.hasInline = true;
            if (!sheet_->selfClosing()) depth = 1;
        } else if (element == "rPh" && depth > 0 && !sheet_->selfClosing()) {
            // Phonetic runs are not the cell's text: skip to their end.
            for (XmlScanner::Token inner;
                 (inner = sheet_->Next()) != XmlScanner::Token::kEnd || sheet_->name() != "rPh";) {
                if (inner == XmlScanner::Token::kDocumentEnd) throw XmlProblem{"the sheet is cut short"};
            }
        } else if (element == "t" && depth > 0 && !sheet_->selfClosing()) {
            const std::string run = CellText(cellName);
            if (run.size() > kLongestCell - cell.inlineText.size()) {
                throw XmlProblem{"cell " + cellName + " holds more than 128 KiB of text"};
            }
            cell.inlineText += run;
        }
    }
}

std::string WorkbookSource::ShownText(const StoredCell& cell, const std::string& type,
                                      std::optional<std::uint32_t> style, std::size_t rowNumber,
                                      std::size_t column) const {
    const std::optional<std::string>& value = cell.value;
    if (type == "inlineStr") return DecodeXstring(cell.hasInline ? cell.inlineText : value.value_or(""));
    if (!value || (cell.hasFormula && value->empty() && type != "str")) {
        // A formula's empty value is no value, but for a formula of text.
        if (cell.hasFormula)
            FailCell(
                rowNumber, column,
                "a formula without a value; open and save the workbook in a spreadsheet program, or give the value");
        return {};
    }
    if (type == "s") {
        const std::optional<std::size_t> index = PositiveNumber("1" + *value);
        // "1" before the index, so that index 0 reads as a positive number.
        const std::size_t position = index ? *index - Power10(value->size()) : 0;
        if (!index || position + 1 >= sharedStarts_.size()) {
            FailCell(
                rowNumber, column,
                "a shared string " + *value + " that the workbook does not hold; save it again, or save it as CSV");
        }
        return sharedText_.substr(sharedStarts_[position], sharedStarts_[position + 1] - sharedStarts_[position]);
    }
    if (type == "b") return *value == "1" ? "TRUE" : *value == "0" ? "FALSE" : *value;
    if (type == "str") return DecodeXstring(*value);
    if (type == "n" && style && *style < formatKinds_.size() && formatKinds_[*style] != NumberFormatKind::kNumber) {
        return DateText(*value, formatKinds_[*style]);
    }
    return *value;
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

bool WorkbookSource::FindHeader(const TableLayout& layout) {
    if (!layout.isHeader) return true;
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
                return true;
            }
            for (const std::string& cell : row.cells) bytes += cell.size() + 1;
            pending_.push_back(row);
        }
    } catch (const ZipProblem& problem) {
        FailPackage(name(), problem.message);
    } catch (const XmlProblem& problem) {
        FailPackage(name(), "a damaged workbook (" + problem.message + "); save it again, or save it as CSV");
    }
    return false;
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
