// The register sets of the two BIOS modes the system uses.
#pragma once
#include "platform/machine/vga_adapter.h"

extern const VgaRegisterSet text_mode_registers;      // mode 3: 80 x 25 colour text, 720 x 400 at 70 Hz
extern const VgaRegisterSet graphics_mode_registers;  // mode 0x13: 320 x 200 chained 256 colours
