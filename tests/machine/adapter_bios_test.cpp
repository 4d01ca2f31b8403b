// The video BIOS calls: the two mode sets and the 8 x 8 font pointers.
#include <set>

#include "adapter_test_support.h"
#include "platform/machine/rom_font.h"

namespace adapter_test {
namespace {

using AdapterBios = AdapterTest;

// Results come back in regs, which the caller can then inspect.
void call_bios(uint16_t ax, uint16_t bx, BiosRegisters& regs) {
    regs.ax = ax;
    regs.bx = bx;
    bios_video(regs);
}

TEST_F(AdapterBios, ModeThirteenLeavesTheChainedDoubleScannedSetUpAndClearedMemory) {
    // Spoils the state first, so the mode set has something to undo. The low byte is the register
    // index, the high byte its value: register 2 opens all four planes and register 4 turns
    // chain-4 off, so the 0x99 lands at offset 0x1234 in every plane.
    outw(0x3C4, 0x0F02);
    outw(0x3C4, 0x0604);
    vmem_write(0x1234, 0x99);
    // Entry 0 is no longer black, so finding it black later proves that the palette was loaded
    // again.
    set_dac(0, 10, 20, 30);
    BiosRegisters regs;
    call_bios(0x0013, 0, regs);

    EXPECT_TRUE(vga_adapter.graphics_mode());
    EXPECT_EQ(vga_adapter.graphics(5), 0x40);  // 256-colour shift, write mode 0
    EXPECT_EQ(vga_adapter.graphics(8), 0xFF);
    EXPECT_EQ(vga_adapter.sequencer(4) & 0x08, 0x08);  // chain-4
    EXPECT_EQ(vga_adapter.attribute(0x10) & 0x40, 0x40);  // 8-bit pixels
    EXPECT_EQ(vga_adapter.attribute(0x13), 0x00);
    EXPECT_EQ(vga_adapter.crtc(0x0C) | vga_adapter.crtc(0x0D), 0x00);
    // Counted in units of eight pixels: 40 * 8 = 320 to a row.
    EXPECT_EQ(vga_adapter.crtc(0x13), 40);
    // The low bits hold 1, so each row is shown on two scan lines. Bit 6 is the top bit of the
    // line compare value; with 0xFF in register 0x18 and bit 4 of register 7 it makes 1023, below
    // the last line, so the screen isn't split.
    EXPECT_EQ(vga_adapter.crtc(0x09), 0x41);
    EXPECT_EQ(vga_adapter.crtc(0x18), 0xFF);
    EXPECT_EQ(vga_adapter.crtc(0x07) & 0x10, 0x10);
    // Bit 7 protects CRTC registers 0 to 7 from writes.
    EXPECT_EQ(vga_adapter.crtc(0x11) & 0x80, 0x80);
    EXPECT_EQ(vga_adapter.misc_output(), 0x63);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(vga_adapter.plane(k)[0x1234], 0);
    const uint8_t* black = vga_adapter.dac_entry(0);
    const uint8_t* white = vga_adapter.dac_entry(15);
    // The OR is 0 only if all three parts are 0; the AND below is 63 only if all three are 63, the
    // highest a 6-bit DAC part can be.
    EXPECT_EQ(black[0] | black[1] | black[2], 0);
    EXPECT_EQ(white[0] & white[1] & white[2], 63);
    // Reading 0x3DA makes the next write to 0x3C0 an index. 0x33 is register 0x13 with bit 5 set,
    // which keeps the display on, and the 0x02 after it is the value.
    inb(0x3DA);
    outb(0x3C0, 0x33);  // the flip-flop was left in its index state
    outb(0x3C0, 0x02);
    EXPECT_EQ(vga_adapter.attribute(0x13), 0x02);
}

TEST_F(AdapterBios, TextModeCallEndsGraphicsFrames) {
    sink.keep_pictures = false;
    BiosRegisters regs;
    call_bios(0x0013, 0, regs);
    vga_adapter.advance_seconds(1);
    const size_t graphics_frames = sink.frames.size();
    // The mode runs at about 70 frames a second, so one second holds at least 69 whole ones.
    EXPECT_GE(graphics_frames, 69u);
    call_bios(0x0003, 0, regs);
    EXPECT_FALSE(vga_adapter.graphics_mode());
    EXPECT_EQ(sink.display_offs, 1);
    vga_adapter.advance_seconds(1);
    EXPECT_EQ(sink.frames.size(), graphics_frames);
    call_bios(0x0013, 0, regs);
    vga_adapter.advance_seconds(1);
    EXPECT_GT(sink.frames.size(), graphics_frames);
    // Frame numbers go on across the stretch of text mode, with no gap and no restart.
    EXPECT_EQ(sink.frames.back().index, sink.frames.size() - 1);
}

// A live screen keeps a text-mode sleep to real time by these announcements, so they must span
// the sleep at the text mode's own frame rate and stop while graphics frames come.
TEST_F(AdapterBios, TextModeFramesAreAnnouncedAtTheirOwnRateThroughASleep) {
    sink.keep_pictures = false;
    BiosRegisters regs;
    call_bios(0x0013, 0, regs);
    vga_adapter.advance_seconds(1);
    EXPECT_TRUE(sink.text_begins.empty());
    call_bios(0x0003, 0, regs);
    const double asleep = vga_adapter.now();
    vga_adapter.advance_seconds(1);
    // About 14.27 ms, or 70.09 frames a second, hence the 70 announcements expected at least.
    const double text_frame = 900.0 * 449.0 / 28.322e6;  // 720 + 180 dots of 9 per character, 449 lines
    ASSERT_GE(sink.text_begins.size(), 70u);
    // With the first and last announcement less than a frame from the ends of the sleep, and even
    // steps between them, no part of it is left uncovered.
    EXPECT_LT(sink.text_begins.front() - asleep, text_frame);
    EXPECT_LT(asleep + 1.0 - sink.text_begins.back(), text_frame);
    for (size_t i = 1; i < sink.text_begins.size(); ++i)
        EXPECT_NEAR(sink.text_begins[i] - sink.text_begins[i - 1], text_frame, 1e-9) << i;
    const size_t text_frames = sink.text_begins.size();
    call_bios(0x0013, 0, regs);
    vga_adapter.advance_seconds(1);
    // Back in graphics mode, a further second must add no announcement.
    EXPECT_EQ(sink.text_begins.size(), text_frames);
}

TEST_F(AdapterBios, FontCallReturnsTheTwoHalvesOfTheCharacterSet) {
    BiosRegisters low;
    // The high byte of bx picks the table: 3 for characters 0 to 127, 4 for 128 to 255. At eight
    // bytes a character the second begins 1024 bytes in.
    call_bios(0x1130, 0x0300, low);
    BiosRegisters high;
    call_bios(0x1130, 0x0400, high);
    EXPECT_EQ(low.es_bp, rom_font_8x8.data());
    EXPECT_EQ(high.es_bp, rom_font_8x8.data() + 128 * 8);
    EXPECT_EQ(low.cx, 8);
    BiosRegisters other;
    call_bios(0x1130, 0x0600, other);
    EXPECT_EQ(other.es_bp, nullptr);
}

TEST(RomFont, PrintableCharactersAreDistinctInkedGlyphs) {
    std::set<std::vector<uint8_t>> shapes;
    for (int code = 33; code <= 126; ++code) {
        const uint8_t* glyph = rom_font_8x8.data() + code * 8;
        const std::vector<uint8_t> rows(glyph, glyph + 8);
        EXPECT_NE(rows, std::vector<uint8_t>(8, 0)) << "character " << code;
        shapes.insert(rows);
    }
    // The set drops duplicates, so a size of 94 means that no two of the 94 characters look alike.
    EXPECT_EQ(shapes.size(), 126u - 33u + 1u);
    for (int code : {0, 32, 127, 128, 255})
        EXPECT_EQ(std::vector<uint8_t>(rom_font_8x8.data() + code * 8, rom_font_8x8.data() + code * 8 + 8),
                  std::vector<uint8_t>(8, 0));
    // Column 0 stays blank so that neighbouring characters never touch.
    for (uint8_t row : rom_font_8x8) EXPECT_EQ(row & 0x80, 0);
}

}  // namespace
}  // namespace adapter_test
