// A ZIP container read from a seekable file: its central directory (with
// ZIP64's where the sizes or offsets need it), and each entry's bytes,
// stored or deflated, streamed through zlib in blocks. Data descriptors
// need no reading: the central directory carries every size and CRC.
//
// Bounds, so that a damaged or hostile file is refused in bounded memory
// and time rather than read:
// - the central directory is held whole, at most kLongestDirectory bytes
//   and kMostEntries entries (a workbook has tens of parts);
// - an entry is inflated at most to the bound its reader gives (the
//   workbook layer chooses one per part) and never past the size the
//   directory declares: a declared size over the bound is refused before
//   any inflating, and an entry whose data inflates past its declared size
//   (a lying bomb) is refused at the first byte past it, so the time spent
//   is that of inflating the bound at most (about 0.3 s per 100 MiB);
// - a part's inflated size and CRC-32 must match the directory's.
// An encrypted entry, a compression other than stored or deflate, an entry
// that runs past the end of the file and a directory that does not add up
// are refused as a damaged package, naming what to do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ZipEntry {
    std::string name;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;  // inflated
    std::uint64_t localHeaderOffset = 0;
};

// Why a container cannot be read; the workbook layer words it with the
// file's name.
struct ZipProblem {
    std::string message;
};

class ZipArchive {
public:
    static constexpr std::size_t kLongestDirectory = std::size_t{16} << 20;
    static constexpr std::size_t kMostEntries = 100000;

    // Reads the directory of `stream`, which stays open for the archive's
    // life. Throws ZipProblem.
    explicit ZipArchive(std::FILE* stream);

    const std::vector<ZipEntry>& entries() const { return entries_; }
    const ZipEntry* Find(std::string_view name) const;

    std::FILE* stream() const { return stream_; }
    std::uint64_t fileSize() const { return fileSize_; }

private:
    std::FILE* stream_;
    std::uint64_t fileSize_ = 0;
    std::vector<ZipEntry> entries_;
};

// The inflated bytes of one entry, read in blocks. One reader at a time per
// archive: each read seeks.
class ZipEntryReader {
public:
    // Throws ZipProblem when the entry's declared size is over `bound`, it
    // is encrypted or its compression is not stored or deflate.
    ZipEntryReader(const ZipArchive& archive, const ZipEntry& entry, std::uint64_t bound);
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    // Up to `capacity` inflated bytes into `out`; 0 at the end of the
    // entry, after its size and CRC have been checked. Throws ZipProblem.
    std::size_t Read(char* out, std::size_t capacity);

private:
    struct Inflater;
    std::size_t ReadCompressed(unsigned char* out, std::size_t capacity);

    const ZipArchive& archive_;
    const ZipEntry& entry_;
    std::uint64_t dataOffset_ = 0;
    std::uint64_t compressedRead_ = 0;
    std::uint64_t inflated_ = 0;
    std::uint32_t crc_ = 0;
    bool finished_ = false;
    std::unique_ptr<Inflater> inflater_;
    std::vector<unsigned char> input_;
};

// The whole of a small entry, at most `bound` bytes.
std::string ReadWholeEntry(const ZipArchive& archive, const ZipEntry& entry, std::uint64_t bound);

// Hands the stored bytes of `entry`, compressed as they are, to `write` in
// blocks, for a copy of the part that changes no byte. Throws ZipProblem.
void CopyStoredEntry(const ZipArchive& archive, const ZipEntry& entry,
                     const std::function<void(const char*, std::size_t)>& write);
