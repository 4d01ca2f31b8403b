// Register files: index ports, CRTC write protection, the attribute flip-flop and the DAC counters.
#include "adapter_test_support.h"

namespace adapter_test {
namespace {

using AdapterRegisters = AdapterTest;

TEST_F(AdapterRegisters, IndexPortsReadBackAndWordWritesSetIndexThenData) {
    outw(0x3CE, 0x3C08);
    EXPECT_EQ(inb(0x3CE), 0x08);
    EXPECT_EQ(inb(0x3CF), 0x3C);
    outw(0x3C4, 0x0502);
    EXPECT_EQ(inb(0x3C5), 0x05);
    EXPECT_EQ(vga_adapter.sequencer(2), 0x05);
    outb(0x3C2, 0x67);
    EXPECT_EQ(inb(0x3CC), 0x67);
}

TEST_F(AdapterRegisters, VerticalRetraceEndBitSevenProtectsCrtcZeroToSeven) {
    write_crtc(0x11, 0x8E);
    write_crtc(0x00, 0x12);
    write_crtc(0x06, 0x34);
    write_crtc(0x13, 0x50);  // past the protected range
    EXPECT_EQ(vga_adapter.crtc(0x00), 0x5F);
    EXPECT_EQ(vga_adapter.crtc(0x06), 0xBF);
    EXPECT_EQ(vga_adapter.crtc(0x13), 0x50);
    write_crtc(0x11, 0x0E);
    write_crtc(0x00, 0x12);
    EXPECT_EQ(vga_adapter.crtc(0x00), 0x12);
}

// The split setter rewrites Overflow while protected: its Line Compare bit must get through.
TEST_F(AdapterRegisters, OverflowLineCompareBitStaysWritableUnderProtection) {
    write_crtc(0x11, 0x8E);
    write_crtc(0x07, 0x00);
    EXPECT_EQ(vga_adapter.crtc(0x07), 0x1F & ~0x10);
    write_crtc(0x07, 0xFF);
    EXPECT_EQ(vga_adapter.crtc(0x07), 0x1F);
}

TEST_F(AdapterRegisters, AttributeFlipFlopAlternatesAndStatusReadResetsIt) {
    inb(0x3DA);
    outb(0x3C0, 0x33);
    outb(0x3C0, 0x04);
    EXPECT_EQ(vga_adapter.attribute(0x13), 0x04);
    outb(0x3C0, 0x33);  // an index write left pending: the next value would be data
    inb(0x3DA);
    outb(0x3C0, 0x33);
    outb(0x3C0, 0x06);
    EXPECT_EQ(vga_adapter.attribute(0x13), 0x06);
    EXPECT_EQ(inb(0x3C0), 0x33);
}

TEST_F(AdapterRegisters, DacAdvancesAfterEveryThirdComponentAndKeepsSixBits) {
    outb(0x3C8, 0xFE);
    for (uint8_t value : {0x01, 0x02, 0xC3, 0x3F, 0x40, 0x7F}) outb(0x3C9, value);
    EXPECT_EQ(inb(0x3C8), 0x00);  // the index wrapped past 255
    const uint8_t* fe = vga_adapter.dac_entry(0xFE);
    const uint8_t* ff = vga_adapter.dac_entry(0xFF);
    EXPECT_EQ((std::vector<int>{fe[0], fe[1], fe[2], ff[0], ff[1], ff[2]}), (std::vector<int>{1, 2, 3, 63, 0, 63}));

    outb(0x3C7, 0xFF);
    EXPECT_EQ(inb(0x3C7), 0x03);
    std::vector<int> read;
    for (int i = 0; i < 4; ++i) read.push_back(inb(0x3C9));
    EXPECT_EQ(read, (std::vector<int>{63, 0, 63, 0}));  // the fourth is entry 0's red: black
}

TEST_F(AdapterRegisters, DacIndexWriteRestartsTheComponentCount) {
    outb(0x3C8, 5);
    outb(0x3C9, 10);
    outb(0x3C9, 11);
    outb(0x3C8, 6);
    for (uint8_t value : {20, 21, 22}) outb(0x3C9, value);
    const uint8_t* six = vga_adapter.dac_entry(6);
    EXPECT_EQ((std::vector<int>{six[0], six[1], six[2]}), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(inb(0x3C8), 7);
}

}  // namespace
}  // namespace adapter_test
