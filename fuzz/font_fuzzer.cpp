// load_font on a member of its own: any bytes at all.
#include <cstring>

#include "archive/archive.h"
#include "assets/font.h"
#include "fuzz/fuzz_require.h"
#include "fuzz/member_archive.h"
#include "platform/machine/process.h"

namespace {
constexpr size_t header_size = 4;
}  // namespace

// Two outcomes pass: load_font returns and its globals match the archive's bytes, or it throws
// ProcessExit and holds no glyphs. Both go on to close the archive.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> archive = open_member_archive(font_member, data, size);
    try {
        load_font();
        // The member lies first in the archive, so its header is at positions 0 and 2. A width of
        // 0xFFFF reads as -1, which the next check rejects.
        fuzz_require(font_glyph_width == static_cast<int16_t>(archive_u16(archive, 0)) &&
                         font_glyph_height == static_cast<int16_t>(archive_u16(archive, 2)),
                     "a loaded strip has its header's glyph size");
        fuzz_require(font_glyph_width > 0 && font_glyph_width % font_slice_width == 0 && font_glyph_height > 0,
                     "a loaded strip's glyphs are whole slices wide and have rows");
        // The offset of the glyph one past the last is the size of them all.
        const size_t glyph_data = font_glyph_byte(font_glyph_count, 0, 0, font_glyph_width, font_glyph_height);
        fuzz_require(glyph_data <= font_largest_glyph_data, "a loaded strip is one asset allocation");
        // The length is tested first, which keeps memcmp inside the archive.
        fuzz_require(header_size + glyph_data <= archive.size() &&
                         std::memcmp(font_glyphs, archive.data() + header_size, glyph_data) == 0,
                     "a loaded strip's glyphs are the bytes after its header");
        release_font();
    } catch (const ProcessExit& end) {
        fuzz_require(end.status == 1, "a font the show cannot use ends it with status 1");
        fuzz_require(font_glyphs == nullptr, "a refused strip holds nothing");
    }
    archive_close();
    return 0;
}
