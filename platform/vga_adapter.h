// Software model of the VGA adapter: planes, latches, registers, DAC and the raster clock.
#pragma once
#include <cstdint>

class FrameSink;

class VgaAdapter {
public:
    void reset();  // power-on state: text mode 3 timing, planes cleared

    void port_write(uint16_t port, uint8_t value);
    uint8_t port_read(uint16_t port);
    uint8_t memory_read(uint16_t offset);
    void memory_write(uint16_t offset, uint8_t value);

    void advance_seconds(uint32_t seconds);  // a whole-second sleep: the beam goes on scanning
    double now() const;                      // emulated seconds since reset

    void set_sink(FrameSink* sink);

    // Inspection for tests and tools.
    const uint8_t* plane(int index) const;
    uint8_t latch(int index) const;
    uint8_t sequencer(int index) const;
    uint8_t graphics(int index) const;
    uint8_t crtc(int index) const;
    uint8_t attribute(int index) const;
    uint8_t misc_output() const;
    const uint8_t* dac_entry(int index) const;  // three 6-bit levels
    bool graphics_mode() const;
};

extern VgaAdapter vga_adapter;
