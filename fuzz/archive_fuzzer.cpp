// The archive file, any bytes at all: opened by the reader, every member it lists read to the end
// in both stream modes, then every loader run on it.
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "assets/font.h"
#include "assets/picture.h"
#include "fuzz/fuzz_require.h"
#include "fuzz/input_file.h"
#include "platform/machine/process.h"

namespace {
constexpr size_t tail_size = 2 + 7;  // the member count and the signature
constexpr size_t entry_size = 24;    // name, offset, length
constexpr size_t name_size = 16;

struct ListedMember {
    std::string name;
    uint32_t offset;
};

// The entries as the file's last bytes lay them out, read straight from the input; only
// meaningful for a file that the reader opened.
std::vector<ListedMember> listed_members(const uint8_t* data, size_t size) {
    std::vector<ListedMember> listed;
    if (size < tail_size) {
        return listed;
    }
    const size_t count = data[size - tail_size] | data[size - tail_size + 1] << 8;
    if (count * entry_size > size - tail_size) {
        return listed;
    }
    const uint8_t* entry = data + size - tail_size - count * entry_size;
    for (size_t i = 0; i < count; ++i, entry += entry_size) {
        const char* name = reinterpret_cast<const char*>(entry);
        const uint32_t offset = entry[16] | entry[17] << 8 | entry[18] << 16 | static_cast<uint32_t>(entry[19]) << 24;
        listed.push_back({std::string(name, strnlen(name, name_size)), offset});
    }
    return listed;
}

// Names are looked up without regard to the case of a to z.
std::string upper_case(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

bool listed_at(const std::vector<ListedMember>& listed, const std::string& name, uint64_t offset) {
    for (const ListedMember& member : listed) {
        if (member.name == name && member.offset == offset) {
            return true;
        }
    }
    return false;
}

bool listed_as(const std::vector<ListedMember>& listed, const std::string& name) {
    for (const ListedMember& member : listed) {
        if (member.name == name) {
            return true;
        }
    }
    return false;
}

// The first bytes one at a time, the rest in blocks: both ways of reading meet both modes.
std::string read_to_end(Stream* stream) {
    std::string bytes;
    for (int i = 0; i < 7; ++i) {
        const int byte = stream_getc(stream);
        if (byte < 0) {
            return bytes;
        }
        bytes.push_back(static_cast<char>(byte));
    }
    char block[509];
    size_t got;
    do {
        got = stream_read(block, 1, sizeof block, stream);
        bytes.append(block, got);
    } while (got == sizeof block);
    return bytes;
}

// What a stream opened at offset delivers: every byte to the end of the file ("rb"), or those
// before the first 0x1A less the carriage returns ("r").
std::string stream_bytes(const uint8_t* data, size_t size, uint64_t offset, bool text) {
    std::string bytes;
    for (size_t i = offset; i < size; ++i) {
        if (text && data[i] == 0x1A) {
            break;
        }
        if (!text || data[i] != 0x0D) {
            bytes.push_back(static_cast<char>(data[i]));
        }
    }
    return bytes;
}

void read_member(const std::vector<ListedMember>& listed, const std::string& name, const uint8_t* data,
                 size_t size) {
    const std::string key = upper_case(name);
    for (const bool text : {false, true}) {
        Stream* stream = archive_fopen(name.c_str(), text ? "r" : "rb");
        fuzz_require((stream != nullptr) == listed_as(listed, key), "a member opens exactly when it is listed");
        if (stream == nullptr) {
            continue;
        }
        const uint64_t offset = stream_tell(stream);
        fuzz_require(listed_at(listed, key, offset), "a member's stream starts where its entry says");
        fuzz_require(read_to_end(stream) == stream_bytes(data, size, offset, text),
                     "a member's stream delivers the file's bytes from the member on");
        fuzz_require(stream_eof(stream) && stream_getc(stream) < 0, "a stream read to the end stays at its end");
        stream_close(stream);
    }
}

void run_loaders(const std::vector<ListedMember>& listed) {
    for (const ListedMember& member : listed) {
        Picture picture;
        if (load_picture(member.name.c_str(), &picture)) {
            release_picture(&picture);
        }
    }
    // Their faults end the show, which is a thrown ProcessExit.
    try {
        load_font();
        release_font();
    } catch (const ProcessExit&) {
    }
    try {
        load_scroll_text();
    } catch (const ProcessExit&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ListedMember> listed;
    if (archive_open(fuzz_input_file(data, size)) == 0) {
        listed = listed_members(data, size);
        for (const ListedMember& member : listed) {
            read_member(listed, member.name, data, size);
        }
    }
    run_loaders(listed);
    archive_close();
    return 0;
}
