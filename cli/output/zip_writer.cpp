/*
 * Writes ZIP entries in one forward pass, counting the bytes itself instead of asking the stream
 * for its position. Begin, Write and End deflate one entry, whose CRC-32 and sizes grow in the
 * last element of entries_, while AddCopy passes on bytes already compressed. Finish turns
 * entries_ into the central directory and the end records, so an open entry has to be ended before
 * another starts or the archive is finished. Headers and records are assembled in header_, which
 * is cleared before each.
 */
#include "output/zip_writer.h"

#include <zlib.h>

#include <cerrno>
#include <limits>
#include <utility>

#include "precondition.h"
#include "system/file_error.h"
#include "system/system_reason.h"
#include "table/zip_format.h"

using namespace zip_format;

namespace {

// The deflated bytes go out in blocks of this size.
constexpr std::size_t kBlock = std::size_t{1} << 16;
// Deflate's fastest level: a sheet's XML repeats itself so much that it
// already shrinks about eightfold, near what the default level reaches, in
// a third of the time.
constexpr int kLevel = 1;

constexpr std::uint16_t kVersion20 = 20;                     // deflate and data descriptors
constexpr std::uint16_t kVersion45 = 45;                     // ZIP64
// The year since 1980 sits from bit 9 up, the month from bit 5 and the day in the low five bits,
// which gives 33 here.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint64_t kMost32 = std::numeric_limits<std::uint32_t>::max();

// The largest 32-bit value counts as too big as well, because in a 32-bit field it is the marker
// that sends readers to the ZIP64 one.
bool Needs64(std::uint64_t value) { return value >= kMost32; }

}  // namespace

struct ZipWriter::Deflater {
    z_stream stream{};
    // Set when deflateInit2 succeeds, so that deflateEnd is not called on a stream that was never
    // set up.
    bool open = false;
    ~Deflater() {
        if (open) deflateEnd(&stream);
    }
};

ZipWriter::ZipWriter(std::FILE* stream, std::string name)
    : stream_(stream), name_(std::move(name)), deflater_(std::make_unique<Deflater>()), block_(kBlock) {}

// Defined here because unique_ptr needs the complete Deflater to delete it. It does not call
// Finish(), without which the archive has no central directory.
ZipWriter::~ZipWriter() = default;

void ZipWriter::Put(const void* bytes, std::size_t size) {
    if (size == 0) return;
    if (std::fwrite(bytes, 1, size, stream_) != size) {
        throw FileError(FileFailure::kReadWrite, name_ + ": cannot write: " + SystemReason(errno));
    }
    // The offsets in the directory come from this count, so bytes written to the stream other than
    // through Put would shift them.
    offset_ += size;
}

void ZipWriter::PutLittle(std::uint64_t value, std::size_t count) {
    // Lowest byte first: 0x1234 in two bytes is appended as 34 12.
    for (std::size_t i = 0; i < count; ++i) header_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void ZipWriter::PutLocalHeader(const ZipEntry& entry, bool sizesInHeader) {
    // A local header gets a ZIP64 field only where its sizes need one:
    // some spreadsheet programs refuse it on an entry that does not.
    const bool wide = sizesInHeader && (Needs64(entry.size) || Needs64(entry.compressedSize));
    header_.clear();
    PutLittle(kLocalHeader, 4);
    PutLittle(wide ? kVersion45 : kVersion20, 2);
    PutLittle(entry.flags, 2);
    PutLittle(entry.method, 2);
    PutLittle(kDosTime, 2);
    PutLittle(kDosDate, 2);
    PutLittle(sizesInHeader ? entry.crc : 0, 4);
    // Zeros stand where a descriptor follows. If either size needs 64 bits, both fields get the
    // marker, since the local ZIP64 field holds both sizes.
    PutLittle(!sizesInHeader ? 0 : wide ? kMost32 : entry.compressedSize, 4);
    PutLittle(!sizesInHeader ? 0 : wide ? kMost32 : entry.size, 4);
    PutLittle(entry.name.size(), 2);
    // The 20 bytes are the extra field's id and length, two bytes each, and two sizes of eight.
    PutLittle(wide ? 20 : 0, 2);
    header_.append(entry.name);
    if (wide) {
        PutLittle(kZip64Extra, 2);
        PutLittle(16, 2);
        // The uncompressed size comes first here, the reverse of the two 32-bit fields above.
        PutLittle(entry.size, 8);
        PutLittle(entry.compressedSize, 8);
    }
    Put(header_.data(), header_.size());
}

void ZipWriter::Begin(std::string_view name) {
    PARVOLENT_EXPECTS(!inEntry_);
    ZipEntry entry;
    entry.name = std::string(name);
    entry.method = kDeflated;
    entry.flags = kHasDataDescriptor;
    // Taken before the header goes out, as the directory points at the header's first byte.
    entry.localHeaderOffset = offset_;
    entry.crc = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
    PutLocalHeader(entry, false);
    entries_.push_back(std::move(entry));
    // End() leaves the deflate state allocated; it is freed here for the next entry, or by the
    // destructor after the last.
    if (deflater_->open) deflateEnd(&deflater_->stream);
    deflater_->stream = z_stream{};
    // Raw deflate: the container carries the CRC-32, not zlib's header.
    deflater_->open = deflateInit2(&deflater_->stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    if (!deflater_->open) throw FileError(FileFailure::kReadWrite, name_ + ": cannot write: out of memory");
    inEntry_ = true;
}

void ZipWriter::Deflate(const unsigned char* bytes, std::size_t size, int flush) {
    z_stream& stream = deflater_->stream;
    // zlib counts in 32 bits: a large text goes in parts.
    constexpr std::size_t kPart = std::size_t{1} << 30;
    // The body runs once even for size 0, which End() relies on to finish the stream without new
    // input.
    do {
        const std::size_t part = size < kPart ? size : kPart;
        stream.next_in = const_cast<unsigned char*>(bytes);
        stream.avail_in = static_cast<uInt>(part);
        // The flush mode goes with the last part alone: 2.5 GiB is passed as 1, 1 and 0.5 GiB, and
        // finishing earlier would end the stream too soon.
        const int partFlush = part == size ? flush : Z_NO_FLUSH;
        int result;
        // A full output block may mean that more is pending, so deflate is called again until it
        // leaves room. Finishing also has to go on until Z_STREAM_END, or the entry's tail would
        // be lost.
        do {
            stream.next_out = block_.data();
            stream.avail_out = static_cast<uInt>(block_.size());
            result = deflate(&stream, partFlush);
            const std::size_t produced = block_.size() - stream.avail_out;
            Put(block_.data(), produced);
            entries_.back().compressedSize += produced;
        } while (stream.avail_out == 0 || (partFlush == Z_FINISH && result != Z_STREAM_END));
        bytes += part;
        size -= part;
    } while (size != 0);
}

void ZipWriter::Write(std::string_view bytes) {
    PARVOLENT_EXPECTS(inEntry_);
    if (bytes.empty()) return;
    ZipEntry& entry = entries_.back();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t done = 0; done < bytes.size();) {
        // crc32 takes a 32-bit length too, so the checksum advances in parts of at most 1 GiB.
        const std::size_t part = std::min<std::size_t>(bytes.size() - done, std::size_t{1} << 30);
        entry.crc = static_cast<std::uint32_t>(crc32(entry.crc, data + done, static_cast<uInt>(part)));
        done += part;
    }
    entry.size += bytes.size();
    Deflate(data, bytes.size(), Z_NO_FLUSH);
}

void ZipWriter::End() {
    PARVOLENT_EXPECTS(inEntry_);
    // Finishing can still produce bytes, so compressedSize is final only after this call.
    Deflate(nullptr, 0, Z_FINISH);
    inEntry_ = false;
    const ZipEntry& entry = entries_.back();
    const bool wide = Needs64(entry.size) || Needs64(entry.compressedSize);
    header_.clear();
    PutLittle(kDataDescriptor, 4);
    PutLittle(entry.crc, 4);
    // With the signature and CRC-32 the descriptor takes 16 bytes, or 24 when either size needs 64
    // bits; both sizes widen together.
    PutLittle(entry.compressedSize, wide ? 8 : 4);
    PutLittle(entry.size, wide ? 8 : 4);
    Put(header_.data(), header_.size());
}

void ZipWriter::AddCopy(const ZipArchive& archive, const ZipEntry& source) {
    PARVOLENT_EXPECTS(!inEntry_);
    ZipEntry entry;
    entry.name = source.name;
    entry.method = source.method;
    // The sizes go in the header: no descriptor follows.
    entry.flags = static_cast<std::uint16_t>(source.flags & ~kHasDataDescriptor);
    entry.crc = source.crc;
    entry.compressedSize = source.compressedSize;
    entry.size = source.size;
    // The position in this archive, not the one the entry had in its source.
    entry.localHeaderOffset = offset_;
    PutLocalHeader(entry, true);
    CopyStoredEntry(archive, source, [&](const char* bytes, std::size_t size) { Put(bytes, size); });
    // Listed after its bytes are through, so a copy that throws leaves no entry for the directory.
    entries_.push_back(std::move(entry));
}

void ZipWriter::Add(std::string_view name, std::string_view content) {
    Begin(name);
    Write(content);
    End();
}

void ZipWriter::Finish() {
    PARVOLENT_EXPECTS(!inEntry_);
    const std::uint64_t directoryOffset = offset_;
    for (const ZipEntry& entry : entries_) {
        // Step 1: the fields that do not fit in 32 bits go, in the
        // format's order, into the ZIP64 extra field.
        const bool sizeWide = Needs64(entry.size);
        const bool compressedWide = Needs64(entry.compressedSize);
        const bool offsetWide = Needs64(entry.localHeaderOffset);
        std::string extra;
        header_.clear();
        // Unlike the local header, this takes just the values that need it. An entry of 5 GiB
        // deflated to 600 MiB near the start of the archive gets its uncompressed size alone: 8
        // bytes of values, 12 with id and length.
        if (sizeWide) PutLittle(entry.size, 8);
        if (compressedWide) PutLittle(entry.compressedSize, 8);
        if (offsetWide) PutLittle(entry.localHeaderOffset, 8);
        if (!header_.empty()) {
            const std::string values = std::move(header_);
            // A moved-from string has unspecified contents, so it is cleared before reuse.
            header_.clear();
            PutLittle(kZip64Extra, 2);
            PutLittle(values.size(), 2);
            extra = header_ + values;
        }
        const std::uint16_t version = extra.empty() ? kVersion20 : kVersion45;
        // Step 2: the directory entry.
        header_.clear();
        PutLittle(kDirectoryEntry, 4);
        PutLittle(version, 2);  // made by: MS-DOS attributes
        PutLittle(version, 2);
        PutLittle(entry.flags, 2);
        PutLittle(entry.method, 2);
        PutLittle(kDosTime, 2);
        PutLittle(kDosDate, 2);
        PutLittle(entry.crc, 4);
        PutLittle(compressedWide ? kMost32 : entry.compressedSize, 4);
        PutLittle(sizeWide ? kMost32 : entry.size, 4);
        PutLittle(entry.name.size(), 2);
        PutLittle(extra.size(), 2);
        PutLittle(0, 2);  // no comment
        PutLittle(0, 2);  // disk 0
        PutLittle(0, 2);  // internal attributes
        PutLittle(0, 4);  // external attributes
        // The marker tells a reader to take the offset from the extra field built in step 1.
        PutLittle(offsetWide ? kMost32 : entry.localHeaderOffset, 4);
        header_.append(entry.name);
        header_.append(extra);
        Put(header_.data(), header_.size());
    }
    const std::uint64_t directorySize = offset_ - directoryOffset;
    const std::uint64_t count = entries_.size();
    // A count equal to the 16-bit marker needs ZIP64 too, as it could not be told from the marker.
    const bool wide = Needs64(directoryOffset) || Needs64(directorySize) || count >= kZip64Marker16;
    header_.clear();
    if (wide) {
        // header_ is still empty and nothing has been put since the directory, so offset_ is where
        // this record will start; the locator needs that position.
        const std::uint64_t zip64EndOffset = offset_;
        PutLittle(kZip64End, 4);
        // Two versions of 2 bytes, two disk numbers of 4 and four values of 8 make 44.
        PutLittle(44, 8);  // the record's size after this field
        PutLittle(kVersion45, 2);
        PutLittle(kVersion45, 2);
        PutLittle(0, 4);  // this disk, the directory's disk
        PutLittle(0, 4);
        // The entries on this disk, then those in all; with a single disk they are equal.
        PutLittle(count, 8);
        PutLittle(count, 8);
        PutLittle(directorySize, 8);
        PutLittle(directoryOffset, 8);
        PutLittle(kZip64Locator, 4);
        PutLittle(0, 4);
        PutLittle(zip64EndOffset, 8);
        PutLittle(1, 4);  // disks in all
    }
    PutLittle(kEndOfDirectory, 4);
    PutLittle(0, 2);
    PutLittle(0, 2);
    // Once ZIP64 records are written, the count, size and offset here all become markers, even
    // those that would fit.
    PutLittle(wide ? kZip64Marker16 : count, 2);
    PutLittle(wide ? kZip64Marker16 : count, 2);
    PutLittle(wide ? kMost32 : directorySize, 4);
    PutLittle(wide ? kMost32 : directoryOffset, 4);
    PutLittle(0, 2);  // no comment
    Put(header_.data(), header_.size());
}
