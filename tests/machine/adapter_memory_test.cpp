// The CPU's way into the planes: Map Mask, Read Map Select, latches, Bit Mask and chain-4.
#include "adapter_test_support.h"

namespace adapter_test {
namespace {

// Writes and reads through the CPU's window and compares the result with the planes' own bytes, so
// that a wrong write cannot be hidden by an equally wrong read. The fixture starts each test in
// the show mode, where one address stands for a byte in each of the four planes; the chain-4 test
// leaves it by a BIOS mode set. The latches carry state from a read to later writes, so a test of
// the Bit Mask has to read before it writes.
class AdapterMemory : public AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        set_up_show_mode();
    }
    static void map_mask(uint8_t mask) { outw(0x3C4, static_cast<uint16_t>(mask << 8 | 0x02)); }
    static void read_map(uint8_t plane) { outw(0x3CE, static_cast<uint16_t>(plane << 8 | 0x04)); }
    static void bit_mask(uint8_t mask) { outw(0x3CE, static_cast<uint16_t>(mask << 8 | 0x08)); }
    static uint8_t at(int plane, uint16_t offset) { return vga_adapter.plane(plane)[offset]; }
};

TEST_F(AdapterMemory, WriteReachesExactlyThePlanesOfTheMapMask) {
    for (uint8_t mask : {0x00, 0x01, 0x06, 0x08, 0x0F}) {
        vga_adapter.clear_planes();
        map_mask(mask);
        vmem_write(1234, 0xA5);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(at(k, 1234), (mask >> k & 1) ? 0xA5 : 0x00) << "mask " << int(mask) << " plane " << k;
        EXPECT_EQ(at(0, 1233) | at(0, 1235), 0);
    }
}

TEST_F(AdapterMemory, ReadReturnsTheReadMapPlaneAndLoadsAllFourLatches) {
    for (int k = 0; k < 4; ++k) {
        map_mask(static_cast<uint8_t>(1 << k));
        vmem_write(0xFFFF, static_cast<uint8_t>(0x10 + k));
    }
    for (uint8_t plane = 0; plane < 4; ++plane) {
        read_map(plane);
        // Plane k holds 0x10 + k at this address, so the value read names the plane it came from.
        EXPECT_EQ(vmem_read(0xFFFF), 0x10 + plane);
    }
    // The last read selected plane 3 only, yet the latches of planes 0 to 2 must hold their bytes
    // too.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(vga_adapter.latch(k), 0x10 + k);
}

TEST_F(AdapterMemory, BitMaskTakesZeroBitsFromTheLatches) {
    for (int k = 0; k < 4; ++k) {
        map_mask(static_cast<uint8_t>(1 << k));
        vmem_write(100, static_cast<uint8_t>(0x11 * (k + 1)));
    }
    vmem_read(100);
    map_mask(0x0F);
    bit_mask(0x00);
    vmem_write(5000, 0xFF);  // the four-pixels-per-byte copy: the CPU byte plays no part
    bit_mask(0xF0);
    // The high four bits come from the CPU's 0x00 and the low four from the latch: plane 2,
    // latched as 0x33, gets 0x03.
    vmem_write(6000, 0x00);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(at(k, 5000), 0x11 * (k + 1));
        EXPECT_EQ(at(k, 6000), (0x11 * (k + 1)) & 0x0F);
    }
}

TEST_F(AdapterMemory, SixteenBitStoresGoThroughTheLatchesAndWrapAtTheWindowEnd) {
    map_mask(0x0F);
    vmem_write(0, 0x77);
    vmem_read(0);
    bit_mask(0x00);
    // The low byte goes to 0xFFFF and the high byte to 0x0000; with a Bit Mask of 0 both are
    // replaced by the latched 0x77.
    vmem_write16(0xFFFF, 0x1234);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(at(k, 0xFFFF), 0x77);
        EXPECT_EQ(at(k, 0x0000), 0x77);
    }
    bit_mask(0xFF);
    vmem_write16(0xFFFF, 0x1234);
    EXPECT_EQ(at(2, 0xFFFF), 0x34);
    EXPECT_EQ(at(2, 0x0000), 0x12);
}

TEST_F(AdapterMemory, ChainFourPicksThePlaneByTheLowAddressBits) {
    BiosRegisters regs;
    regs.ax = 0x0013;
    bios_video(regs);
    // The low two bits of the address choose the plane and the rest the byte: offset 6 lands in
    // plane 2 at 4, so plane offsets 1 and 5 stay empty.
    for (uint16_t offset = 0; offset < 8; ++offset) vmem_write(offset, static_cast<uint8_t>(0xC0 + offset));
    EXPECT_EQ(at(0, 0), 0xC0);
    EXPECT_EQ(at(1, 0), 0xC1);
    EXPECT_EQ(at(3, 0), 0xC3);
    EXPECT_EQ(at(0, 4), 0xC4);
    EXPECT_EQ(at(2, 4), 0xC6);
    EXPECT_EQ(at(0, 1) | at(1, 1) | at(0, 5), 0);
    for (uint16_t offset = 0; offset < 8; ++offset) EXPECT_EQ(vmem_read(offset), 0xC0 + offset);
}

}  // namespace
}  // namespace adapter_test
