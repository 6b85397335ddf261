/*
 * Writes a copy of a workbook package to a new stream, changing only one sheet and the styles
 * part. The constructor plans the styles first, because the cells made later take their format
 * indices from that plan, then copies the other parts and begins the sheet's entry. Row() turns
 * the flagged fields of one record into cells for the SheetCopy, while formats_ gathers the number
 * formats they use. Finish() comes after the last row, since the styles part can be written only
 * once those formats are known.
 */
#include "output/workbook_copy.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "system/file_error.h"
#include "system/system_reason.h"
#include "table/data_error.h"
#include "table/workbook_source.h"
#include "table/xml_scanner.h"
#include "table/zip_format.h"

namespace {

// The styles part that [Content_Types].xml names; empty without one.
std::string StylesPartOf(const ZipArchive& archive) {
    const ZipEntry* types = archive.Find(kContentTypesPart);
    if (types == nullptr) return {};
    const std::string text = ReadWholeEntry(archive, *types, WorkbookSource::kLongestSmallPart);
    XmlScanner xml(TextFeed(text), types->name);
    for (XmlScanner::Token token; (token = xml.Next()) != XmlScanner::Token::kDocumentEnd;) {
        if (token != XmlScanner::Token::kStart || xml.name() != "Override") continue;
        const auto type = xml.Attribute("ContentType");
        constexpr std::string_view kStyles = ".styles+xml";
        // Only the end of the content type is compared, so whatever stands before ".styles+xml"
        // does not matter.
        if (!type || type->size() < kStyles.size() || type->substr(type->size() - kStyles.size()) != kStyles) {
            continue;
        }
        std::string part(xml.Attribute("PartName").value_or(""));
        // A PartName is absolute, as in "/xl/styles.xml", while zip entries are named without the
        // leading slash that Find() would otherwise be given.
        if (!part.empty() && part[0] == '/') part.erase(0, 1);
        return part;
    }
    return {};
}

}  // namespace

WorkbookCopy::WorkbookCopy(std::FILE* stream, std::string name, std::FILE* input, const std::string& sheetPart,
                           std::string inputName)
    : stream_(stream),
      name_(std::move(name)),
      inputName_(std::move(inputName)),
      archive_([&] {
          // The try block of the constructor's body does not cover member initializers, so a
          // failure to open the archive is translated here. inputName_ is declared before archive_
          // and is therefore already set.
          try {
              return ZipArchive(input);
          } catch (const ZipProblem& problem) {
              throw DataError(inputName_, 0, DataProblem(problem.message));
          }
      }()),
      zip_(stream, name_) {
    try {
        // Step 1: the styles, which the new cells' formats go into.
        const std::string stylesPart = StylesPartOf(archive_);
        styles_ = stylesPart.empty() ? nullptr : archive_.Find(stylesPart);
        if (styles_ == nullptr) Fail("a workbook without a styles part");
        stylesText_ = ReadWholeEntry(archive_, *styles_, WorkbookSource::kLongestSmallPart);
        const std::optional<StylesPlan> plan = PlanStyles(stylesText_);
        if (!plan) Fail("a styles part without cell formats");
        plan_ = *plan;
        // New formats are numbered from the end of cellXfs: with five formats there, indices 0 to
        // 4, the first one added is 5.
        formats_ = CellFormats(plan_.firstStyle, plan_.existing);
        // Step 2: every other part as it is stored, in the package's order.
        const ZipEntry* sheet = archive_.Find(sheetPart);
        if (sheet == nullptr) Fail("part " + sheetPart + " missing");
        for (const ZipEntry& entry : archive_.entries()) {
            // The comparison is by address, so it relies on Find() returning pointers into
            // entries(). The styles part is left for Finish().
            if (&entry == sheet || &entry == styles_) continue;
            zip_.AddCopy(archive_, entry);
        }
        // Step 3: the sheet, up to its rows.
        zip_.Begin(sheet->name);
        sheet_ = std::make_unique<SheetCopy>(archive_, *sheet, zip_);
    } catch (const ZipProblem& problem) {
        throw DataError(inputName_, 0, DataProblem(problem.message));
    } catch (const XmlProblem& problem) {
        Fail(problem.message);
    }
}

WorkbookCopy::~WorkbookCopy() = default;

void WorkbookCopy::Fail(const std::string& what) const {
    throw DataError(inputName_, 0,
                    DataProblem("cannot be copied into " + name_ + " (" + what +
                                "); save it again in a spreadsheet program, or write the result as CSV"));
}

void WorkbookCopy::Row(const std::string* fields, std::size_t count, char decimalMark, std::size_t line,
                       const std::vector<bool>& converters) {
    // A repeated header comes with the first header's line, already past.
    if (line == 0 || line <= lastRow_) return;
    lastRow_ = line;
    cells_.clear();
    for (std::size_t i = 0; i < count && i < converters.size(); ++i) {
        if (!converters[i]) continue;
        const std::size_t column = i + 1;
        if (column > WorkbookSource::kMostColumns) {
            RefuseForSheet(name_,
                           "row " + std::to_string(line) + ": more than " +
                               std::to_string(WorkbookSource::kMostColumns) + " columns, more than a sheet holds",
                           false);
        }
        SetCell cell;
        cell.column = column;
        // An empty field still gives a SetCell with its column and no XML, so the sheet copy is
        // told of that column too.
        if (!fields[i].empty()) {
            AppendCell(cell.xml, sheet_->prefix(), column, line, fields[i], decimalMark, formats_, name_, scratch_);
        }
        cells_.push_back(std::move(cell));
    }
    try {
        sheet_->SetCells(line, cells_);
    } catch (const ZipProblem& problem) {
        throw DataError(inputName_, 0, DataProblem(problem.message));
    }
}

void WorkbookCopy::Finish() {
    try {
        sheet_->Finish();
        zip_.End();
        if (formats_.codes().empty()) {
            zip_.AddCopy(archive_, *styles_);
        } else {
            // AppendFormats() adds the codes in their order here, so code i gets cell format index
            // firstStyle + i. The cells already written rely on that order.
            zip_.Add(styles_->name, AppendFormats(stylesText_, plan_, formats_.codes()));
        }
    } catch (const ZipProblem& problem) {
        throw DataError(inputName_, 0, DataProblem(problem.message));
    }
    zip_.Finish();
    // Buffered bytes may fail to reach the disk only now, so the flush is checked before success
    // is reported. The stream is not closed here.
    if (std::fflush(stream_) != 0) {
        throw FileError(FileFailure::kReadWrite, name_ + ": cannot write: " + SystemReason(errno));
    }
}
