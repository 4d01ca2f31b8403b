// Linear bitmaps drawn into the active page in four plane passes, one Map Mask write per pass.
#include "platform/machine/video_memory.h"
#include "vga/address.h"
#include "vga/plane_walk.h"
#include "vga/registers.h"
#include "vga/vga.h"

namespace {

// Pass k stores image columns k, k + 4, k + 8, ... of every row; the first (width mod 4) passes
// own one column more than the others. Transparent drawing skips colour 0.
template <bool transparent>
void blit_in_plane_passes(const uint8_t* image, int16_t x, int16_t y, int16_t width, int16_t height) {
    const uint16_t ux = static_cast<uint16_t>(x);
    const uint16_t uwidth = static_cast<uint16_t>(width);
    const uint16_t pitch = vga_state.bytes_per_line;
    const uint16_t whole = static_cast<uint16_t>(uwidth / 4);
    uint16_t passes_with_extra = static_cast<uint16_t>(uwidth % 4);
    uint16_t pass_start = active_byte_of(ux, static_cast<uint16_t>(y));
    uint8_t walk = plane_walk_of(ux);
    set_map_mask(walk);

    for (uint16_t pass = 0; pass < 4; ++pass) {
        const uint16_t bytes = static_cast<uint16_t>(whole + (passes_with_extra != 0 ? 1 : 0));
        uint16_t row_source = pass;
        uint16_t row_destination = pass_start;
        for (int16_t row = 0; row < height; ++row) {
            uint16_t source = row_source;
            for (uint16_t j = 0; j < bytes; ++j) {
                const uint8_t value = image[source];
                if (!transparent || value != 0) vmem_write(static_cast<uint16_t>(row_destination + j), value);
                source = static_cast<uint16_t>(source + 4);
            }
            row_source = static_cast<uint16_t>(row_source + uwidth);
            row_destination = static_cast<uint16_t>(row_destination + pitch);
        }
        if (passes_with_extra != 0) --passes_with_extra;
        if (pass == 3) break;
        walk = plane_walk_right(walk);
        outb(sequencer_data_port, walk);
        if (walk == plane_walk_start) pass_start = static_cast<uint16_t>(pass_start + 1);
    }
}

}  // namespace

void vga_blit(const uint8_t* image, int16_t x, int16_t y, int16_t width, int16_t height) {
    blit_in_plane_passes<false>(image, x, y, width, height);
}

void vga_blit_masked(const uint8_t* image, int16_t x, int16_t y, int16_t width, int16_t height) {
    blit_in_plane_passes<true>(image, x, y, width, height);
}
