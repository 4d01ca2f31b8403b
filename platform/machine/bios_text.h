// The video BIOS's text services (bios.h says what each does), beside its mode sets.
#pragma once
#include "platform/machine/bios.h"

void bios_text_service(BiosRegisters& regs);  // AH = 0x02, 0x03, 0x06, 0x09 or 0x0E
void bios_home_cursor();                      // what a mode set does to the cursor the BIOS keeps
