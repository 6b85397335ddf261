#include "output/new_workbook.h"

#include <cerrno>
#include <utility>

#include "output/workbook_parts.h"
#include "system/file_error.h"
#include "system/system_reason.h"
#include "table/zip_format.h"

namespace {

// The parts that never change go first; then the sheet is begun.
ZipWriter& StartPackage(ZipWriter& zip) {
    zip.Add(kContentTypesPart, ContentTypesText());
    zip.Add(kPackageRelationshipsPart, PackageRelationshipsText());
    zip.Add(kWorkbookPart, WorkbookText());
    zip.Add(kWorkbookRelationshipsPart, WorkbookRelationshipsText());
    zip.Begin(kSheetPart);
    return zip;
}

}  // namespace

NewWorkbook::NewWorkbook(std::FILE* stream, std::string name)
    : stream_(stream), name_(std::move(name)), zip_(stream, name_), sheet_(StartPackage(zip_), name_) {}

void NewWorkbook::Row(const std::string* fields, std::size_t count, char decimalMark, std::size_t,
                      const std::vector<bool>&) {
    sheet_.Row(fields, count, decimalMark);
}

void NewWorkbook::Finish() {
    sheet_.End();
    zip_.End();
    zip_.Add(kStylesPart, sheet_.StylesPart());
    zip_.Finish();
    if (std::fflush(stream_) != 0) {
        throw FileError(FileFailure::kReadWrite, name_ + ": cannot write: " + SystemReason(errno));
    }
}
