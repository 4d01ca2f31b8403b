// load_picture on a member of its own: any bytes at all.
#include <cstring>

#include "archive/archive.h"
#include "assets/picture.h"
#include "fuzz/fuzz_require.h"
#include "fuzz/member_archive.h"

namespace {
// The same name packs the input and loads it, so the lookup finds it.
constexpr char member[] = "tree.map";
constexpr size_t header_size = 4;
}  // namespace

// A picture that loads must match the archive's bytes; one that is refused must leave the
// structure empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> archive = open_member_archive(member, data, size);
    Picture picture;
    if (load_picture(member, &picture)) {
        fuzz_require(picture.width == static_cast<int16_t>(archive_u16(archive, 0)) &&
                         picture.height == static_cast<int16_t>(archive_u16(archive, 2)),
                     "a loaded picture has its header's size");
        // Comes before the product: a side of -1 cast to size_t would be enormous.
        fuzz_require(picture.width >= 0 && picture.height >= 0, "a loaded picture's sides are not negative");
        const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
        // Zero sides pass with no pixels to compare. The bound is the whole archive, which goes on
        // after the member with the packer's own bytes.
        fuzz_require(header_size + pixels <= archive.size() &&
                         std::memcmp(picture.pixels, archive.data() + header_size, pixels) == 0,
                     "a loaded picture's pixels are the bytes after its header");
        release_picture(&picture);
    } else {
        fuzz_require(picture.pixels == nullptr && picture.width == 0 && picture.height == 0,
                     "a refused picture holds nothing");
    }
    archive_close();
    return 0;
}
