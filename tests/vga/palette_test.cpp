// DAC access: single entries, runs to and from a buffer, and the retrace wait before a load.
#include <array>

#include "planar_fixture.h"

namespace {

// The mask keeps each value within six bits, so whatever is loaded should read back unchanged.
// Entry 0 is 0, 7, 14 and entry 1 is 22, 29, 36, so a shift by one byte or one entry shows up.
std::array<uint8_t, 768> ramp() {
    std::array<uint8_t, 768> palette{};
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>((i * 7 + i / 3) & 0x3F);
    return palette;
}

TEST_F(ShowLayout, DacSetThenGetKeepsTheLowSixBits) {
    struct Entry {
        uint8_t index, red, green, blue;
    };
    // The last entry goes past six bits: 64 comes back as 0, while 127 and 0xFF both come back as
    // 63.
    for (const Entry e : {Entry{0, 0, 0, 0}, Entry{5, 63, 1, 32}, Entry{255, 64, 127, 0xFF}}) {
        vga_dac_set(e.index, e.red, e.green, e.blue);
        // 999 is no six-bit level, so an output that vga_dac_get leaves unwritten fails the
        // checks.
        uint16_t r = 999, g = 999, b = 999;
        vga_dac_get(e.index, &r, &g, &b);
        EXPECT_EQ(r, e.red & 0x3F);
        EXPECT_EQ(g, e.green & 0x3F);
        EXPECT_EQ(b, e.blue & 0x3F);
        // Reading the model directly catches a set and a get that are wrong in matching ways.
        EXPECT_EQ(vga_adapter.dac_entry(e.index)[0], e.red & 0x3F);
    }
}

TEST_F(ShowLayout, WholePaletteLoadsWithoutWaiting) {
    const auto palette = ramp();
    const uint64_t ticks = vga_adapter.now_ticks();
    vga_palette_load(palette.data(), 0, 255, 0);
    EXPECT_EQ(vga_adapter.now_ticks(), ticks);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(vga_adapter.dac_entry(i)[c], palette[i * 3 + c]) << i;
}

TEST_F(ShowLayout, OneEntryLoadWaitsForRetraceAndTakesTheBufferStart) {
    const uint8_t neighbours_before[2] = {vga_adapter.dac_entry(6)[0], vga_adapter.dac_entry(8)[2]};
    const uint8_t entry[3] = {11, 22, 33};
    // The buffer holds just three bytes, so entry 7 has to come from its start and not from offset
    // 21.
    vga_palette_load(entry, 7, 7, 0x0100);  // every bit of the flag counts
    EXPECT_EQ(vga_adapter.scan_line(), 412);
    EXPECT_EQ(vga_adapter.dac_entry(7)[0], 11);
    EXPECT_EQ(vga_adapter.dac_entry(7)[1], 22);
    EXPECT_EQ(vga_adapter.dac_entry(7)[2], 33);
    EXPECT_EQ(vga_adapter.dac_entry(6)[0], neighbours_before[0]);
    EXPECT_EQ(vga_adapter.dac_entry(8)[2], neighbours_before[1]);
}

TEST_F(ShowLayout, SaveReadsARangeIntoTheBufferStart) {
    const auto palette = ramp();
    vga_palette_load(palette.data(), 0, 255, 0);
    std::array<uint8_t, 768> saved{};
    saved.fill(0xEE);
    vga_palette_save(saved.data(), 10, 12);
    // Entries 10 to 12 inclusive make nine bytes, and the first of them is byte 10 * 3 = 30 of the
    // ramp. The byte after them must keep its 0xEE fill.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(saved[i], palette[30 + i]);
    EXPECT_EQ(saved[9], 0xEE);
}

TEST_F(ShowLayout, SaveThenLoadLeavesTheDacUnchanged) {
    std::array<uint8_t, 768> before{};
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) before[i * 3 + c] = vga_adapter.dac_entry(i)[c];
    std::array<uint8_t, 768> saved{};
    vga_palette_save(saved.data(), 0, 255);
    EXPECT_EQ(saved, before);
    vga_palette_load(saved.data(), 0, 255, 0);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(vga_adapter.dac_entry(i)[c], before[i * 3 + c]);
}

}  // namespace
