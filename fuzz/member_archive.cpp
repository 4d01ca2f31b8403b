/*
 * Packs the input into an archive in memory, copies that to the fuzzer's file and opens it there.
 * The returned bytes are what the targets compare loaded data against.
 */
#include "fuzz/member_archive.h"

#include <string>

#include "archive/archive.h"
#include "fuzz/fuzz_require.h"
#include "fuzz/input_file.h"
#include "tools/qirpack/archive_writer.h"

std::vector<uint8_t> open_member_archive(const char* member, const uint8_t* data, size_t size) {
    std::vector<uint8_t> archive;
    std::string error;
    const PackMember packed{pack_member_name(member), std::vector<uint8_t>(data, data + size)};
    fuzz_require(pack_archive({packed}, archive, error), "the packer takes any member");
    fuzz_require(archive_open(fuzz_input_file(archive.data(), archive.size())) == 0,
                 "an archive that the packer wrote opens");
    return archive;
}

// Bytes 0x34 0x12 give 0x1234; a lone last byte also gives 0.
unsigned archive_u16(const std::vector<uint8_t>& archive, size_t position) {
    if (position + 2 > archive.size()) {
        return 0;
    }
    return archive[position] | archive[position + 1] << 8;
}
