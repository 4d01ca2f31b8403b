/*
 * Finds members by name in one resource archive and hands out streams placed at their first byte.
 * Opening reads the directory from the tail of the file, checks it whole, keeps a sorted copy in
 * memory and closes the file again. A lookup searches that copy and opens the archive afresh, so
 * the streams have positions of their own, belong to the caller and outlive archive_close.
 */
#include "archive/archive.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {
constexpr char signature[7] = {'Q', 'I', 'R', '-', 'K', '1', '0'};
constexpr uint32_t signature_size = sizeof signature;
constexpr uint32_t count_size = 2;
constexpr uint32_t entry_size = 24;

// Reader state: one archive at a time. The path is non-empty exactly while an archive is open.
std::string archive_path;
ArchiveEntry* archive_directory = nullptr;
uint16_t archive_count = 0;

// Each byte is widened before its shift: as an int, a byte of 0x80 or more shifted by 24 would
// reach the sign bit. Bytes 10 02 00 00 give 0x210.
uint32_t read_le32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool read_exactly(Stream* file, uint64_t position, unsigned char* buffer, uint32_t size) {
    return stream_seek(file, position) && stream_read(buffer, 1, size, file) == size;
}

// The entry's name ends inside its 16 bytes and the member starts before the directory. Offsets
// are 32-bit, so members start in the first 4 GiB; the directory may lie beyond them.
bool decode_entry(const unsigned char* record, uint64_t directory_start, ArchiveEntry& entry) {
    std::memcpy(entry.name, record, sizeof entry.name);
    entry.offset = read_le32(record + 16);
    entry.length = read_le32(record + 20);
    // Sorting and searching run strcmp on these names, so a name without a NUL would be read past
    // its end.
    return std::memchr(entry.name, '\0', sizeof entry.name) != nullptr && entry.offset < directory_start;
}

// Reads and checks the directory of an open file; the caller owns the result. Null if refused.
ArchiveEntry* read_directory(Stream* file, uint16_t& count) {
    if (!stream_seek_end(file)) {
        return nullptr;
    }
    const uint64_t length = stream_tell(file);
    unsigned char tail[count_size + signature_size];
    // The length test comes first because the subtraction would wrap in a file shorter than these
    // 9 bytes.
    if (length < sizeof tail || !read_exactly(file, length - sizeof tail, tail, sizeof tail) ||
        std::memcmp(tail + count_size, signature, signature_size) != 0) {
        return nullptr;
    }
    count = static_cast<uint16_t>(tail[0] | tail[1] << 8);
    // At most 65535 * 24 = 1572840, which 32 bits hold. In a 1000-byte file, 3 entries take 72
    // bytes and start at 1000 - 9 - 72 = 919.
    const uint32_t directory_size = count * entry_size;
    if (directory_size > length - sizeof tail) {
        return nullptr;
    }
    const uint64_t directory_start = length - sizeof tail - directory_size;
    // A count of 0 still gives non-null arrays, so an empty archive opens and null keeps meaning
    // refusal.
    unsigned char* records = new (std::nothrow) unsigned char[directory_size];
    ArchiveEntry* directory = new (std::nothrow) ArchiveEntry[count];
    bool valid = records != nullptr && directory != nullptr &&
                 read_exactly(file, directory_start, records, directory_size);
    for (uint32_t i = 0; valid && i < count; ++i) {
        valid = decode_entry(records + i * entry_size, directory_start, directory[i]);
    }
    delete[] records;
    if (!valid) {
        delete[] directory;
        return nullptr;
    }
    return directory;
}

int compare_entries(const void* a, const void* b) {
    return std::strcmp(static_cast<const ArchiveEntry*>(a)->name, static_cast<const ArchiveEntry*>(b)->name);
}

// bsearch passes the key first and the element second, hence the unlike types; the order must
// agree with compare_entries.
int compare_name_with_entry(const void* name, const void* entry) {
    return std::strcmp(static_cast<const char*>(name), static_cast<const ArchiveEntry*>(entry)->name);
}
}  // namespace

int16_t archive_open(const char* path) {
    // Runs before anything can fail, so a failed open leaves no archive open.
    archive_close();
    Stream* file = stream_open(path, "rb");
    if (file == nullptr) {
        return 1;
    }
    uint16_t count = 0;
    ArchiveEntry* directory = read_directory(file, count);
    stream_close(file);
    if (directory == nullptr) {
        return 1;
    }
    archive_directory = directory;
    archive_count = count;
    archive_path = path;
    std::qsort(archive_directory, archive_count, sizeof(ArchiveEntry), compare_entries);
    return 0;
}

Stream* archive_fopen(const char* name, const char* mode) {
    if (archive_path.empty()) {
        return nullptr;
    }
    std::string key = name;
    // Only ASCII letters change, whatever the locale: font.map is looked up as FONT.MAP.
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    // Where names repeat, it is unspecified which of the entries is found.
    const auto* entry = static_cast<const ArchiveEntry*>(
        std::bsearch(key.c_str(), archive_directory, archive_count, sizeof(ArchiveEntry), compare_name_with_entry));
    if (entry == nullptr) {
        return nullptr;
    }
    Stream* stream = stream_open(archive_path.c_str(), mode);
    if (stream == nullptr) {
        return nullptr;
    }
    if (!stream_seek(stream, entry->offset)) {
        stream_close(stream);
        return nullptr;
    }
    return stream;
}

void archive_close() {
    if (archive_path.empty()) {
        return;
    }
    delete[] archive_directory;
    archive_directory = nullptr;
    archive_count = 0;
    archive_path.clear();
}
