// Software model of the VGA adapter: planes, latches, registers, DAC and the raster clock.
//
// Time. The program's own work takes no time. The clock moves forward only when the program reads
// Input Status #1 (port 0x3DA: the read returns the bits at the current instant, then the clock runs
// on to the next change of bit 0 or bit 3) and in advance_seconds(). The run to the next change is
// made when the program reads again: what it does between two reads happens at the instant whose
// bits it has just seen, so a polling loop goes on exactly at the change it waited for. Bit 0 is set
// while the beam is outside the active display (past Horizontal Display End or past Vertical Display
// End), bit 3 from the Vertical Retrace Start line up to the first later line whose low four bits
// equal those of Vertical Retrace End. Every length comes from the registers: Horizontal Total + 5
// character clocks, 8 or 9 dots each (Clocking Mode bit 0), doubled by Clocking Mode bit 3; Vertical
// Total + 2 lines; the dot clock 25.175 MHz or 28.322 MHz by Miscellaneous Output bit 2.
//
// Frames. A frame is one pass of the beam from scan line 0 of the vertical total to the end of the
// last displayed scan line. Each displayed scan line is drawn when the beam reaches the end of its
// active part, from memory, registers and DAC as they are at that instant, so a write made at the
// start of a line's display still shows on that line and a write made in its horizontal blanking
// shows from the next one. The start address is latched when the vertical retrace begins and the
// Horizontal PEL Panning when it ends; both are used from the next scan line 0 on. The 10-bit Line
// Compare is compared with the scan-line counter on every displayed line: from that line on the
// display restarts at address 0 with the row-scan counter at 0, panned unless Attribute Mode Control
// bit 5 is set. Pixels are 8-bit (four per character clock, one from each plane at one address) and
// go through the DAC's PEL mask and 6-bit levels, widened as (c << 2) | (c >> 4); a blanked screen
// (Palette Address Source clear or Clocking Mode bit 5 set) is drawn black.
//
// A frame is delivered to the sink right after its last displayed scan line has been drawn, when it
// began (scan line 0) while the adapter was in a graphics mode (Graphics Controller Miscellaneous bit
// 0); frame_begins() is called as it begins. Index 0 is the first frame that begins after the first
// graphics mode set-up, and the time is that of its scan line 0. A frame that begins in text mode is
// only announced, by text_frame_begins(). Leaving graphics mode drops the frame in progress and tells
// the sink display_off(); a change of sink drops it too. With no sink nothing is drawn.
#pragma once
#include <cstdint>

class FrameSink;

// Every register that a mode set-up loads, as the BIOS keeps them in its tables.
struct VgaRegisterSet {
    uint8_t misc_output;
    uint8_t sequencer[5];
    uint8_t crtc[25];
    uint8_t graphics[9];
    uint8_t attribute[21];
};

class VgaAdapter {
public:
    // A tick is so short that a dot of either dot clock lasts a whole number of them (28322 at
    // 25.175 MHz, 25175 at 28.322 MHz): times are exact and runs repeat on any host.
    static constexpr uint64_t ticks_per_second = 25'175'000ull * 28'322ull;
    static constexpr int max_width = 1024;   // 256 character clocks of 4 pixels
    static constexpr int max_lines = 1024;   // a 10-bit Vertical Display End

    VgaAdapter() { reset(); }
    void reset();  // power-on state: text mode 3 timing, planes cleared

    void port_write(uint16_t port, uint8_t value);
    uint8_t port_read(uint16_t port);
    uint8_t memory_read(uint16_t offset);
    void memory_write(uint16_t offset, uint8_t value);

    void advance_seconds(uint32_t seconds);  // a whole-second sleep: the beam goes on scanning
    double now() const;                      // emulated seconds since reset
    uint64_t now_ticks() const { return ticks_; }

    void set_sink(FrameSink* sink);

    // What the BIOS does beside its register writes.
    void load_register_set(const VgaRegisterSet& registers);
    void clear_planes();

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
    int scan_line() const { return line_; }  // the beam's scan line within the vertical total
    uint64_t line_ticks() const { return line_ticks_; }
    int total_lines() const { return total_lines_; }

private:
    // Registers
    void write_sequencer(uint8_t value);
    void write_graphics(uint8_t value);
    void write_crtc(uint8_t value);
    void write_attribute(uint8_t value);
    void write_misc_output(uint8_t value);
    void write_dac_index(bool read, uint8_t value);
    void write_dac_data(uint8_t value);
    void write_pel_mask(uint8_t value);
    uint8_t read_dac_data();
    uint8_t read_port(uint16_t port);
    void write_port(uint16_t port, uint8_t value);
    void refresh_memory_path();
    void refresh_colour(int entry);
    void refresh_all_colours();
    void graphics_mode_changed(bool was_graphics);

    // Raster clock
    void refresh_geometry();
    uint64_t next_event_time() const;
    void run_event(uint64_t time);
    void enter_line(int line);
    void begin_frame();
    void step_status();
    uint8_t current_status() const;

    // Scan-out
    void draw_line(int line);
    void produce_line(int line, int row, uint16_t row_start, int pan);  // row -1: no picture row
    bool blanked() const;
    template <bool to_picture>
    void render_line(uint32_t* __restrict out, uint32_t* __restrict picture_row, uint16_t row_start, int pan) const;
    bool render_written(uint32_t* out, uint32_t* copy, uint16_t row_start, int pan, uint64_t since) const;
    void deliver_frame();

    uint8_t planes_[4][65536] = {};
    uint8_t latch_[4] = {};

    uint8_t misc_output_ = 0;
    uint8_t sequencer_index_ = 0;
    uint8_t sequencer_[5] = {};
    uint8_t graphics_index_ = 0;
    uint8_t graphics_[9] = {};
    uint8_t crtc_index_ = 0;
    uint8_t crtc_[25] = {};
    uint8_t attribute_index_ = 0;  // bits 0-4 the register, bit 5 Palette Address Source
    bool attribute_data_next_ = false;
    uint8_t attribute_[21] = {};

    uint8_t dac_[256][3] = {};
    uint8_t dac_write_index_ = 0;
    uint8_t dac_read_index_ = 0;
    uint8_t dac_write_component_ = 0;
    uint8_t dac_read_component_ = 0;
    uint8_t dac_pending_[3] = {};
    bool dac_reading_ = false;
    uint8_t pel_mask_ = 0xFF;
    uint32_t colour_[256] = {};  // 0x00RRGGBB of each pixel value through PEL mask and DAC

    // The CPU memory path, derived from Sequencer and Graphics Controller registers.
    uint8_t map_mask_ = 0;
    uint8_t bit_mask_ = 0;
    uint8_t read_map_ = 0;
    bool chain4_ = false;

    // What scan-out needs to redraw only what has changed: every change gets the next stamp; the
    // display stamp is that of the last change of a register or DAC entry that alters pixels beyond
    // a line's address and panning, and each group of eight plane addresses has the stamp of its
    // last write.
    static constexpr int address_group_bits = 3;
    void display_changed() { display_stamp_ = ++stamp_; }
    uint64_t stamp_ = 0;
    uint64_t display_stamp_ = 0;
    uint64_t group_stamp_[65536 >> address_group_bits] = {};

    // Raster geometry
    uint64_t line_ticks_ = 1;
    uint64_t active_ticks_ = 0;
    int total_lines_ = 1;
    int display_lines_ = 0;
    int retrace_start_ = 0;
    int line_compare_ = 0;
    int width_ = 0;
    int lines_per_row_ = 1;
    int address_shift_ = 0;

    // Raster position
    uint64_t ticks_ = 0;
    uint64_t line_start_ = 0;
    int line_ = 0;
    bool line_drawn_ = false;
    bool in_retrace_ = false;
    uint8_t status_ = 0;
    bool status_seen_ = false;  // the program has read the bits of this instant
    uint16_t latched_start_ = 0;
    uint8_t latched_panning_ = 0;

    // Scan-out
    FrameSink* sink_ = nullptr;
    bool keep_lines_ = false;
    bool frame_open_ = false;
    bool frame_unchanged_ = false;
    uint64_t frame_index_ = 0;
    uint64_t frame_start_ = 0;
    uint16_t row_start_ = 0;
    int row_scan_ = 0;
    int picture_row_ = 0;   // the pixel row of the frame's picture that the beam is in
    int picture_scan_ = 0;  // its scan lines so far; the picture shows the first
    bool in_split_ = false;
    struct LineSource {
        uint64_t drawn_at;    // the stamp when the line was drawn
        uint64_t display_at;  // the display stamp it was drawn under
        uint16_t row_start;
        int pan;
    };
    LineSource line_source_[max_lines] = {};
    uint32_t lines_[max_width * max_lines] = {};
    uint32_t pixels_[max_width * max_lines] = {};
};

extern VgaAdapter vga_adapter;

// ---- Hot paths: every access of the library goes through these.

inline void VgaAdapter::port_write(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x3C4: sequencer_index_ = value & 0x07; return;
    case 0x3C5:
        if (sequencer_index_ == 2) {  // the Map Mask, rewritten for every plane of a drawing
            sequencer_[2] = value;
            map_mask_ = value & 0x0F;
            return;
        }
        write_sequencer(value);
        return;
    case 0x3CE: graphics_index_ = value & 0x0F; return;
    case 0x3CF: write_graphics(value); return;
    case 0x3D4: crtc_index_ = value & 0x3F; return;
    case 0x3D5: write_crtc(value); return;
    case 0x3C0: write_attribute(value); return;
    case 0x3C9: write_dac_data(value); return;
    default: write_port(port, value); return;
    }
}

inline uint8_t VgaAdapter::port_read(uint16_t port) {
    if (port == 0x3DA) {
        attribute_data_next_ = false;
        if (status_seen_) step_status();
        status_seen_ = true;
        return status_;
    }
    return read_port(port);
}

inline uint8_t VgaAdapter::memory_read(uint16_t offset) {
    const uint16_t address = chain4_ ? static_cast<uint16_t>(offset & 0xFFFC) : offset;
    for (int k = 0; k < 4; ++k) latch_[k] = planes_[k][address];
    return planes_[chain4_ ? (offset & 3) : read_map_][address];
}

inline void VgaAdapter::memory_write(uint16_t offset, uint8_t value) {
    group_stamp_[offset >> address_group_bits] = ++stamp_;
    const uint8_t from_cpu = bit_mask_;
    const uint8_t from_latch = static_cast<uint8_t>(~bit_mask_);
    if (chain4_) {
        const int k = offset & 3;
        if (map_mask_ & (1 << k))
            planes_[k][offset & 0xFFFC] = static_cast<uint8_t>((value & from_cpu) | (latch_[k] & from_latch));
        return;
    }
    for (int k = 0; k < 4; ++k)
        if (map_mask_ & (1 << k))
            planes_[k][offset] = static_cast<uint8_t>((value & from_cpu) | (latch_[k] & from_latch));
}
