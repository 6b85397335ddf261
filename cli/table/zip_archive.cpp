#include "table/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "table/zip_format.h"

namespace {

using namespace zip_format;

constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::size_t kInputBlock = std::size_t{1} << 16;

[[noreturn]] void Damaged(const std::string& what) {
    throw ZipProblem{"a damaged or truncated package (" + what +
                     "); save the workbook again in a spreadsheet program, or save it as CSV"};
}

bool Seek(std::FILE* stream, std::uint64_t offset) {
#ifdef _WIN32
    return _fseeki64(stream, static_cast<long long>(offset), SEEK_SET) == 0;
#else
    return fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

std::uint64_t FileSize(std::FILE* stream) {
#ifdef _WIN32
    if (_fseeki64(stream, 0, SEEK_END) != 0) Damaged("cannot seek");
    const long long size = _ftelli64(stream);
#else
    if (fseeko(stream, 0, SEEK_END) != 0) Damaged("cannot seek");
    const off_t size = ftello(stream);
#endif
    if (size < 0) Damaged("cannot seek");
    return static_cast<std::uint64_t>(size);
}

std::vector<unsigned char> ReadAt(std::FILE* stream, std::uint64_t fileSize, std::uint64_t offset, std::size_t size) {
    if (offset > fileSize || size > fileSize - offset) Damaged("a record past the end of the file");
    std::vector<unsigned char> bytes(size);
    if (!Seek(stream, offset) || std::fread(bytes.data(), 1, size, stream) != size) Damaged("cannot read a record");
    return bytes;
}

std::uint64_t Little(const unsigned char* bytes, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

// Reads little-endian fields from a record, refusing a read past its end.
class Cursor {
public:
    Cursor(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    std::uint64_t Take(std::size_t count) {
        Need(count);
        const std::uint64_t value = Little(data_ + at_, count);
        at_ += count;
        return value;
    }
    std::string_view Bytes(std::size_t count) {
        Need(count);
        const std::string_view bytes(reinterpret_cast<const char*>(data_ + at_), count);
        at_ += count;
        return bytes;
    }
    std::size_t at() const { return at_; }

private:
    void Need(std::size_t count) const {
        if (count > size_ - at_) Damaged("a short directory record");
    }
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Takes the ZIP64 values of the fields that hold their all-ones marker,
// in the order the format gives them.
void ReadZip64Extra(std::string_view extra, ZipEntry& entry, bool sizeMarked, bool compressedMarked,
                    bool offsetMarked) {
    Cursor fields(reinterpret_cast<const unsigned char*>(extra.data()), extra.size());
    while (fields.at() + 4 <= extra.size()) {
        const auto id = fields.Take(2);
        const auto length = static_cast<std::size_t>(fields.Take(2));
        const std::string_view body = fields.Bytes(length);
        if (id != kZip64Extra) continue;
        Cursor values(reinterpret_cast<const unsigned char*>(body.data()), body.size());
        if (sizeMarked) entry.size = values.Take(8);
        if (compressedMarked) entry.compressedSize = values.Take(8);
        if (offsetMarked) entry.localHeaderOffset = values.Take(8);
        return;
    }
    Damaged("a ZIP64 size without its extra field");
}

}  // namespace

ZipArchive::ZipArchive(std::FILE* stream) : stream_(stream), fileSize_(FileSize(stream)) {
    if (fileSize_ < kEndRecordSize) Damaged("no end of the central directory");
    const std::size_t tailSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, kEndRecordSize + kLongestComment));
    const std::uint64_t tailOffset = fileSize_ - tailSize;
    const std::vector<unsigned char> tail = ReadAt(stream_, fileSize_, tailOffset, tailSize);
    std::optional<std::size_t> end;
    for (std::size_t at = tailSize - kEndRecordSize + 1; at-- > 0;) {
        if (Little(&tail[at], 4) == kEndOfDirectory) {
            end = at;
            break;
        }
    }
    if (!end) Damaged("no end of the central directory");
    Cursor record(&tail[*end], tailSize - *end);
    record.Take(4);
    record.Take(4);  // disk numbers: a workbook is never split
    record.Take(2);
    std::uint64_t count = record.Take(2);
    std::uint64_t directorySize = record.Take(4);
    std::uint64_t directoryOffset = record.Take(4);
    const std::uint64_t endOffset = tailOffset + *end;
    if (endOffset >= 20 &&
        (count == kZip64Marker16 || directorySize == kZip64Marker32 || directoryOffset == kZip64Marker32)) {
        const std::vector<unsigned char> locator = ReadAt(stream_, fileSize_, endOffset - 20, 20);
        if (Little(locator.data(), 4) != kZip64Locator) Damaged("no ZIP64 end of the central directory");
        const std::uint64_t zip64Offset = Little(&locator[8], 8);
        const std::vector<unsigned char> zip64 = ReadAt(stream_, fileSize_, zip64Offset, 56);
        if (Little(zip64.data(), 4) != kZip64End) Damaged("no ZIP64 end of the central directory");
        count = Little(&zip64[32], 8);
        directorySize = Little(&zip64[40], 8);
        directoryOffset = Little(&zip64[48], 8);
    }
    if (count > kMostEntries) Damaged("more than " + std::to_string(kMostEntries) + " entries");
    if (directorySize > kLongestDirectory) Damaged("a central directory of more than 16 MiB");
    const std::vector<unsigned char> directory =
        ReadAt(stream_, fileSize_, directoryOffset, static_cast<std::size_t>(directorySize));
    Cursor entries(directory.data(), directory.size());
    entries_.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        if (entries.Take(4) != kDirectoryEntry) Damaged("a broken central directory");
        ZipEntry entry;
        entries.Take(4);  // versions
        entry.flags = static_cast<std::uint16_t>(entries.Take(2));
        entry.method = static_cast<std::uint16_t>(entries.Take(2));
        entries.Take(4);  // time and date
        entry.crc = static_cast<std::uint32_t>(entries.Take(4));
        entry.compressedSize = entries.Take(4);
        entry.size = entries.Take(4);
        const auto nameLength = static_cast<std::size_t>(entries.Take(2));
        const auto extraLength = static_cast<std::size_t>(entries.Take(2));
        const auto commentLength = static_cast<std::size_t>(entries.Take(2));
        entries.Take(8);  // disk, attributes
        entry.localHeaderOffset = entries.Take(4);
        entry.name = std::string(entries.Bytes(nameLength));
        const std::string_view extra = entries.Bytes(extraLength);
        entries.Bytes(commentLength);
        const bool sizeMarked = entry.size == kZip64Marker32;
        const bool compressedMarked = entry.compressedSize == kZip64Marker32;
        const bool offsetMarked = entry.localHeaderOffset == kZip64Marker32;
        if (sizeMarked || compressedMarked || offsetMarked) {
            ReadZip64Extra(extra, entry, sizeMarked, compressedMarked, offsetMarked);
        }
        entries_.push_back(std::move(entry));
    }
}

const ZipEntry* ZipArchive::Find(std::string_view name) const {
    for (const ZipEntry& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

namespace {

// Where the stored bytes of `entry` start: after its local header, whose
// name and extra field may differ in length from the directory's.
std::uint64_t DataOffsetOf(const ZipArchive& archive, const ZipEntry& entry) {
    const std::vector<unsigned char> header = ReadAt(archive.stream(), archive.fileSize(), entry.localHeaderOffset, 30);
    if (Little(header.data(), 4) != kLocalHeader) Damaged("no local header for " + entry.name);
    const std::uint64_t offset = entry.localHeaderOffset + 30 + Little(&header[26], 2) + Little(&header[28], 2);
    if (offset > archive.fileSize() || entry.compressedSize > archive.fileSize() - offset) {
        Damaged("part " + entry.name + " runs past the end of the file");
    }
    return offset;
}

}  // namespace

void CopyStoredEntry(const ZipArchive& archive, const ZipEntry& entry,
                     const std::function<void(const char*, std::size_t)>& write) {
    const std::uint64_t offset = DataOffsetOf(archive, entry);
    std::vector<char> block(kInputBlock);
    for (std::uint64_t done = 0; done < entry.compressedSize;) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(entry.compressedSize - done, block.size()));
        if (!Seek(archive.stream(), offset + done) || std::fread(block.data(), 1, count, archive.stream()) != count) {
            Damaged("part " + entry.name + " cannot be read whole");
        }
        write(block.data(), count);
        done += count;
    }
}

struct ZipEntryReader::Inflater {
    z_stream stream{};
    Inflater() {
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw ZipProblem{"cannot start inflating (out of memory)"};
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

ZipEntryReader::ZipEntryReader(const ZipArchive& archive, const ZipEntry& entry, std::uint64_t bound)
    : archive_(archive), entry_(entry) {
    if ((entry.flags & kEncrypted) != 0) {
        throw ZipProblem{"part " + entry.name + " is encrypted; save the workbook without a password"};
    }
    if (entry.method != kStored && entry.method != kDeflated) {
        throw ZipProblem{"part " + entry.name + " uses a compression other than deflate (method " +
                         std::to_string(entry.method) +
                         "); save the workbook again in a spreadsheet program, or save it as CSV"};
    }
    if (entry.size > bound) {
        throw ZipProblem{"part " + entry.name + " inflates to " + std::to_string(entry.size) +
                         " bytes, over the bound of " + std::to_string(bound) + "; save the loads as CSV"};
    }
    if (entry.method == kStored && entry.compressedSize != entry.size) Damaged("a stored part of two sizes");
    dataOffset_ = DataOffsetOf(archive, entry);
    if (entry.method == kDeflated) inflater_ = std::make_unique<Inflater>();
    crc_ = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
}

ZipEntryReader::~ZipEntryReader() = default;

std::size_t ZipEntryReader::ReadCompressed(unsigned char* out, std::size_t capacity) {
    const std::uint64_t left = entry_.compressedSize - compressedRead_;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(left, capacity));
    if (count == 0) return 0;
    if (!Seek(archive_.stream(), dataOffset_ + compressedRead_) ||
        std::fread(out, 1, count, archive_.stream()) != count) {
        Damaged("part " + entry_.name + " cannot be read whole");
    }
    compressedRead_ += count;
    return count;
}

std::size_t ZipEntryReader::Read(char* out, std::size_t capacity) {
    if (finished_ || capacity == 0) return 0;
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    // One byte more than the declared size may be asked for, so that a part
    // that inflates past it shows itself.
    const std::uint64_t room = entry_.size - inflated_ + 1;
    capacity = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, room));
    capacity = std::min<std::size_t>(capacity, std::numeric_limits<uInt>::max());
    std::size_t produced = 0;
    if (!inflater_) {
        produced = ReadCompressed(bytes, capacity);
    } else {
        z_stream& stream = inflater_->stream;
        stream.next_out = bytes;
        stream.avail_out = static_cast<uInt>(capacity);
        while (stream.avail_out > 0) {
            if (stream.avail_in == 0) {
                input_.resize(kInputBlock);
                const std::size_t got = ReadCompressed(input_.data(), input_.size());
                stream.next_in = input_.data();
                stream.avail_in = static_cast<uInt>(got);
            }
            const int status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_STREAM_END) break;
            if (status == Z_BUF_ERROR && stream.avail_in == 0) Damaged("part " + entry_.name + " is cut short");
            if (status != Z_OK) Damaged("part " + entry_.name + " does not inflate");
        }
        produced = capacity - stream.avail_out;
    }
    inflated_ += produced;
    if (inflated_ > entry_.size) Damaged("part " + entry_.name + " inflates past its declared size");
    crc_ = static_cast<std::uint32_t>(crc32(crc_, bytes, static_cast<uInt>(produced)));
    if (produced == 0) {
        finished_ = true;
        if (inflated_ != entry_.size) Damaged("part " + entry_.name + " is shorter than its declared size");
        if (crc_ != entry_.crc) Damaged("part " + entry_.name + " fails its CRC check");
    }
    return produced;
}

std::string ReadWholeEntry(const ZipArchive& archive, const ZipEntry& entry, std::uint64_t bound) {
    ZipEntryReader reader(archive, entry, bound);
    std::string text(static_cast<std::size_t>(entry.size) + 1, '\0');
    std::size_t size = 0;
    while (const std::size_t got = reader.Read(text.data() + size, text.size() - size)) size += got;
    text.resize(size);
    return text;
}
