// A ZIP container written front to back into a stream that need not seek
// (a pipe or a device takes a workbook as well as a file): each entry's
// local header carries no sizes, and a data descriptor after its deflated
// bytes gives its CRC-32 and sizes, which the central directory at the end
// repeats. An entry is deflated in blocks as its bytes come, so a sheet of
// a million rows is never held whole.
//
// An entry copied from another archive keeps its stored bytes, CRC and
// compression; its sizes are known, so its local header carries them and
// no descriptor follows.
//
// ZIP64 where the sizes need it: an entry over 4 GiB gets a descriptor
// with 64-bit sizes (a copied one, a ZIP64 extra field in its local
// header) and a ZIP64 extra field in the central directory, and
// an archive whose directory starts past 4 GiB or holds more than 65,535
// entries gets the ZIP64 end records. Readers take the sizes of a
// descriptor-written entry from the central directory, as the workbook
// reader does (zip_archive.h); the local header gets no ZIP64 field, which
// some spreadsheet programs refuse on entries that do not need it.
//
// Every entry has the same time stamp, 1980-01-01 00:00, the format's
// first: the same conversion writes the same bytes, so that two results
// compare as files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/zip_archive.h"

class ZipWriter {
public:
    // Writes into `stream`, which the caller keeps open and flushes;
    // `name` is what an error message calls it.
    ZipWriter(std::FILE* stream, std::string name);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Starts a deflated entry named `name` (a part name without its
    // leading slash); Write() gives its bytes and End() closes it. Throws
    // FileError (kReadWrite) when the stream fails, here and below.
    void Begin(std::string_view name);
    void Write(std::string_view bytes);
    void End();

    // An entry of the bytes `content`, whole.
    void Add(std::string_view name, std::string_view content);

    // A copy of the entry `entry` of `archive`: its stored bytes as they
    // are, under a local header of its name, compression, CRC-32 and sizes.
    // Throws ZipProblem when the archive cannot be read.
    void AddCopy(const ZipArchive& archive, const ZipEntry& entry);

    // Writes the central directory and the end records; no entry after it.
    void Finish();

private:
    struct Deflater;

    void Deflate(const unsigned char* bytes, std::size_t size, int flush);
    // The local header of `entry`: with its CRC-32 and sizes, or with
    // zeros where a data descriptor after its bytes gives them.
    void PutLocalHeader(const ZipEntry& entry, bool sizesInHeader);
    void Put(const void* bytes, std::size_t size);
    void PutLittle(std::uint64_t value, std::size_t count);

    std::FILE* stream_;
    std::string name_;
    std::uint64_t offset_ = 0;
    std::vector<ZipEntry> entries_;
    bool inEntry_ = false;
    std::unique_ptr<Deflater> deflater_;
    std::vector<unsigned char> block_;
    std::string header_;  // a record being put together
};
