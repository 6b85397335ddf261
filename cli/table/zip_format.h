// The record signatures and markers of the ZIP format, and the names of
// the package that the workbook reader and writer share: one owner for
// what both must agree on.
#pragma once

#include <cstdint>
#include <string_view>

namespace zip_format {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kDataDescriptor = 0x08074b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::uint32_t kZip64End = 0x06064b50;

// The extra field that carries the 64-bit sizes and offset of an entry.
constexpr std::uint16_t kZip64Extra = 0x0001;
// A 32-bit size or offset of this value, or a count of 0xFFFF, says that
// the ZIP64 record holds the real one.
constexpr std::uint32_t kZip64Marker32 = 0xFFFFFFFF;
constexpr std::uint16_t kZip64Marker16 = 0xFFFF;

constexpr std::size_t kEndRecordSize = 22;

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// General purpose flags.
constexpr std::uint16_t kEncrypted = 0x0001;
constexpr std::uint16_t kHasDataDescriptor = 0x0008;
constexpr std::uint16_t kUtf8Names = 0x0800;

}  // namespace zip_format

// The part of an Office Open XML package that names every other part's
// content type.
constexpr std::string_view kContentTypesPart = "[Content_Types].xml";

// The content types of a workbook's main part: an ordinary workbook
// (.xlsx), and one that holds macros (.xlsm). A spreadsheet program opens
// a package only under the name of its kind.
constexpr std::string_view kWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kMacroWorkbookContentType = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
