// The eight modes the library offers, their CRTC register lists, and the plane-mask tables.
#include "vga/vga.h"

namespace {

// (index, value) pairs, ended by (0, 0). Registers 0 to 7 come before Vertical Retrace End, whose
// bit 7 locks them again.
const uint8_t crtc_h320[] = {0x00, 0x5F, 0x01, 0x4F, 0x02, 0x50, 0x03, 0x82, 0x04, 0x54, 0x05, 0x80, 0, 0};
const uint8_t crtc_h360[] = {0x00, 0x6B, 0x01, 0x59, 0x02, 0x5A, 0x03, 0x8E, 0x04, 0x5E, 0x05, 0x8A, 0, 0};
const uint8_t crtc_v400[] = {0x06, 0xBF, 0x07, 0x1F, 0x10, 0x9C, 0x11, 0x8E,
                             0x12, 0x8F, 0x15, 0x96, 0x16, 0xB9, 0,    0};
const uint8_t crtc_v480[] = {0x06, 0x0D, 0x07, 0x3E, 0x10, 0xEA, 0x11, 0x8C,
                             0x12, 0xDF, 0x15, 0xE7, 0x16, 0x06, 0,    0};
// Byte addressing (Underline Location 0, Mode Control 0xE3): display addresses are plane offsets.
const uint8_t crtc_single_scan[] = {0x09, 0x40, 0x14, 0x00, 0x17, 0xE3, 0, 0};
const uint8_t crtc_double_scan[] = {0x09, 0x41, 0x14, 0x00, 0x17, 0xE3, 0, 0};

const uint8_t* const lists_320_200[] = {crtc_h320, crtc_v400, crtc_double_scan, nullptr};
const uint8_t* const lists_320_400[] = {crtc_h320, crtc_v400, crtc_single_scan, nullptr};
const uint8_t* const lists_360_200[] = {crtc_h360, crtc_v400, crtc_double_scan, nullptr};
const uint8_t* const lists_360_400[] = {crtc_h360, crtc_v400, crtc_single_scan, nullptr};
const uint8_t* const lists_320_240[] = {crtc_h320, crtc_v480, crtc_double_scan, nullptr};
const uint8_t* const lists_320_480[] = {crtc_h320, crtc_v480, crtc_single_scan, nullptr};
const uint8_t* const lists_360_240[] = {crtc_h360, crtc_v480, crtc_double_scan, nullptr};
const uint8_t* const lists_360_480[] = {crtc_h360, crtc_v480, crtc_single_scan, nullptr};

}  // namespace

const ModeDescriptor mode_table[8] = {
    {0x63, 4, 320, 200, 1302, 816, lists_320_200},
    {0x63, 2, 320, 400, 648, 816, lists_320_400},
    {0x67, 3, 360, 200, 1302, 728, lists_360_200},
    {0x67, 1, 360, 400, 648, 816, lists_360_400},
    {0xE3, 3, 320, 240, 1088, 818, lists_320_240},
    {0xE3, 1, 320, 480, 540, 818, lists_320_480},
    {0xE7, 3, 360, 240, 1092, 728, lists_360_240},
    {0xE7, 1, 360, 480, 544, 728, lists_360_480},
};

const uint8_t left_edge_mask[4] = {0x0F, 0x0E, 0x0C, 0x08};
const uint8_t right_edge_mask[4] = {0x01, 0x03, 0x07, 0x0F};
const uint8_t nibble_reverse[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE,
                                    0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};
