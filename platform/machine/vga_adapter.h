// Software model of the VGA adapter: planes, latches, registers, DAC and the raster clock.
//
// Modelled:
// - Four 64 KiB planes and four latches. A CPU read loads the latches from all planes and returns
//   the plane of Read Map Select; a write stores, in each plane the Map Mask enables, the CPU byte
//   where the Bit Mask is 1 and the latch where it is 0. Chain-4 (Memory Mode bit 3): plane =
//   offset mod 4, at the offset with its low two bits cleared. Odd/even (writes: Memory Mode bit 2
//   clear; reads: Graphics Mode bit 4 set; chain-4 overrides both): even offsets go to planes 0 and
//   2, odd ones to planes 1 and 3, at the offset with bit 0 cleared; a read takes Read Map Select's
//   bit 1 with the offset's bit 0 as the plane.
// - Memory Map Select (Graphics Controller Miscellaneous bits 2-3) decodes host addresses:
//   0xA0000 64 KiB (for 0 and 1 alike), 0xB0000 32 KiB or 0xB8000 32 KiB. Outside the window
//   reads give 0xFF and leave the latches, writes go nowhere.
// - Sequencer, Graphics Controller, CRTC and Attribute Controller registers, read back as written;
//   the Attribute flip-flop, put at its index by a read of Input Status #1; the write protection of
//   CRTC 0-7 by Vertical Retrace End bit 7, Overflow's Line Compare bit excepted.
// - The DAC: read and write indexes, 6-bit components taken as an entry once the third arrives,
//   the PEL mask, the state read at 0x3C7.
// - Input Status #1 bits 0 and 3, and frame timing from the registers (raster_clock.cpp).
// - Scan-out of graphics modes (scan_out.cpp): start address, Offset, Line Compare, Maximum Scan
//   Line and double scanning, byte, word and doubleword addressing, Horizontal PEL Panning and
//   Attribute Mode Control bit 5, Palette Address Source and Clocking Mode bit 5 (screen off).
// - Scan-out of text mode (text_scan_out.cpp): 8- or 9-dot characters and attributes from planes 0
//   and 1, glyphs from plane 2, the Attribute Controller palette registers, Colour Plane Enable,
//   Colour Select and Mode Control bits 2, 3 and 7, blinking, the cursor; start address, Offset,
//   Line Compare, Maximum Scan Line and the screen-off rules as in graphics modes.
// Not modelled: stored and read back, but ignored.
// - Write modes 1-3, Set/Reset, Enable Set/Reset, Data Rotate and Function Select, read mode 1,
//   Colour Compare and Colour Don't Care: every write is write mode 0 through the Bit Mask, every
//   read is read mode 0.
// - The 128 KiB map (Memory Map Select 0) beyond its first 64 KiB; Chain Odd/Even and the odd/even
//   page bit: address bit 0 is simply cleared.
// - Sequencer Reset, Character Map Select (the glyphs are always those at plane 2 offset 0),
//   Clocking Mode but its bits 0, 3 and 5, Memory Mode but its bits 2 and 3.
// - CRTC: the blanking and sync registers (bit 0 follows Display End), Preset Row Scan, Cursor
//   Skew, Underline Location but its doubleword bit 6, Mode Control but its byte-mode bit 6.
// - Attribute Controller in graphics modes: the palette registers, Colour Plane Enable, Colour
//   Select, Overscan and Mode Control but its bit 5: pixels are always 8-bit, whatever the Graphics
//   Controller's shift mode, straight into the DAC, and nothing is drawn outside the display. In
//   text mode: Horizontal PEL Panning, Overscan and Mode Control bits 0, 1 and 5.
// - Miscellaneous Output but its clock bit 2: the CRTC is always at 0x3D4 and the status at
//   0x3DA; other ports (0x3Bx, Input Status #0, Feature Control) read 0xFF and take no writes.
//
// Time:
// - The program's own work takes no time. The clock moves only at reads of Input Status #1, in
//   advance_seconds() and in advance_frame(): a read returns the bits of the current instant, and
//   the next one first runs the clock on to the next change of bit 0 or bit 3 (raster_clock.cpp).
// - Bit 0: the beam outside the active display. Bit 3: vertical retrace. Every length comes from
//   the timing registers, in whole ticks.
// Frames (frame_sink.h has the sink's side):
// - A frame runs from scan line 0 to the end of the last displayed scan line and goes to the sink
//   right after that line is drawn, if it began in a graphics mode (Graphics Controller
//   Miscellaneous bit 0); frame_begins() is called as it begins. A frame that begins in text mode
//   is announced by text_frame_begins(), and drawn and delivered only to a sink that
//   wants_text_frames().
// - Every frame begun since reset has a sequence number; graphics frames also have an index: 0 is
//   the first graphics frame after the first graphics mode set-up. Both count with or without a
//   sink. A frame's time is that of its scan line 0.
// - A change between graphics and text mode drops the frame in progress; leaving graphics mode
//   tells a sink that does not want text frames display_off(). A change of sink drops the frame in
//   progress too. With no sink nothing is drawn.
// - Each displayed scan line is drawn at the end of its active part, from memory, registers and
//   DAC as they are at that instant (scan_out.cpp, text_scan_out.cpp).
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
    // The CPU at 0xA000:offset, the graphics window: the library's every access.
    uint8_t memory_read(uint16_t offset);
    void memory_write(uint16_t offset, uint8_t value);
    // The CPU at any host address: only the window that Memory Map Select decodes answers.
    uint8_t host_read(uint32_t address);
    void host_write(uint32_t address, uint8_t value);

    void advance_seconds(uint32_t seconds);  // a whole-second sleep: the beam goes on scanning
    // Time passing while the CPU waits for something outside the adapter (a key, say): the beam
    // runs on to the start of the next frame, drawing and delivering as advance_seconds() does, and
    // stops as that frame has begun (its begin announced to the sink).
    void advance_frame();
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
    // For tests: as many changes that show nothing as that, or as are left before the stamps start
    // again from the beginning (which no show comes near).
    void take_stamps_for_test(uint32_t count);

private:
    // Every change of what the display shows takes the next stamp (below, with scan-out's state).
    // Scan-out compares them four at a time as signed 32-bit numbers: once the count has passed
    // last_stamp they start again from the beginning, before scan-out compares any, and every line
    // is then drawn anew.
    using Stamp = uint32_t;
    static constexpr Stamp no_stamp = UINT32_MAX;
    static constexpr Stamp last_stamp = INT32_MAX;
    void renumber_stamps_if_run_out() {
        if (stamp_ > last_stamp) [[unlikely]] renumber_stamps();
    }
    void renumber_stamps();
    void forget_drawn_lines();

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
    uint8_t read_planes(uint16_t address, int plane);
    uint8_t read_planar(uint16_t offset) { return read_planes(offset, read_map_); }
    uint8_t read_chained(uint16_t offset) { return read_planes(offset & 0xFFFC, offset & 3); }
    uint8_t read_odd_even(uint16_t offset) { return read_planes(offset & 0xFFFE, (read_map_ & 2) | (offset & 1)); }
    void write_planes(uint16_t address, uint8_t planes, uint8_t value);
    void write_planar(uint16_t offset, uint8_t value);
    void write_chained(uint16_t offset, uint8_t value);
    void write_odd_even(uint16_t offset, uint8_t value);
    void refresh_colour(int entry);
    void refresh_all_colours();
    void mode_changed(bool was_graphics);

    // Raster clock
    void refresh_geometry();
    void refresh_beam();
    uint8_t beam_status() const;  // Input Status #1 bits 0 and 3 as the beam stands
    void run_event();
    void enter_line(int line);
    void begin_frame();
    void step_status();

    // Scan-out
    struct LineSource;
    struct FrameStart;
    void draw_line(int line);
    bool frame_repeats(const FrameStart& start) const;
    void produce_line(int line, int row, uint16_t row_start, int pan);  // row -1: no picture row
    bool blanked() const;
    int line_clocks(int pan) const { return (width_ + pan + 3) / 4; }
    struct ColoursChanged;
    const ColoursChanged& colours_changed_after(Stamp stamp);
    bool shows_changed_colour(int line);
    void render_line(uint32_t* out, uint16_t row_start, int pan) const;
    void render_clocks(uint32_t* __restrict out, uint16_t row_start, int pan, int first, int end) const;
    void render_clock(uint32_t* __restrict out, uint16_t address) const;
    void render_whole_clocks(uint32_t* __restrict out, uint16_t address, int count) const;
    bool planes_written_since(const LineSource& drawn) const;
    uint64_t written_clocks(uint16_t row_start, int first, int count, Stamp since) const;
    bool render_written(uint32_t* out, uint16_t row_start, int pan, const LineSource& drawn) const;
    bool move_line(uint32_t* out, uint16_t row_start, int pan, const LineSource& source) const;
    bool take_later_line(uint32_t* out, int line, uint16_t row_start, int pan);
    void deliver_frame();

    // Text scan-out
    struct TextLineSource;
    static bool characters_blink_on(uint64_t sequence);
    static bool cursor_blink_on(uint64_t sequence);
    void produce_text_line(int line, uint16_t row_start, int glyph_row);
    void redraw_text_line(int line, uint16_t row_start, int glyph_row, int cursor, bool same_inputs);
    int cursor_cell(uint16_t row_start, int glyph_row) const;
    int text_width() const { return text_cells_ * character_dots_; }
    void refresh_text_colours();
    void draw_text_cell(uint32_t* __restrict out, uint8_t code, uint8_t attribute, uint8_t bits, bool cursor) const;
    bool render_text_line(uint32_t* out, uint16_t row_start, int glyph_row, int cursor);
    bool text_cells_written(uint16_t row_start, Stamp since);
    bool render_text_changes(uint32_t* out, uint16_t row_start, int glyph_row, int cursor, const TextLineSource& since,
                             bool& blinking);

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

    // The CPU memory path, derived from Sequencer and Graphics Controller registers. The paths of
    // the 0xA000 window are decided here, at register writes, so that the library's accesses take
    // the planar or chained way at once. In text mode every access is decoded (host_write), which
    // also notes the writes that may reach the glyphs.
    enum class WindowPath : uint8_t { planar, chained, decoded };
    uint8_t map_mask_ = 0;
    uint8_t bit_mask_ = 0;
    // The plane that a planar write stores the CPU byte into as it is, when the Map Mask enables it
    // alone and the Bit Mask takes the whole byte (as the library's plots and blits write); else -1.
    int8_t sole_write_plane_ = -1;
    void refresh_sole_write_plane() {
        static constexpr int8_t sole_plane_of_mask[16] = {-1, 0, 1, -1, 2, -1, -1, -1, 3, -1, -1, -1, -1, -1, -1, -1};
        sole_write_plane_ = bit_mask_ == 0xFF ? sole_plane_of_mask[map_mask_] : -1;
    }
    uint8_t read_map_ = 0;
    bool chain4_ = false;
    bool odd_even_write_ = false;
    bool odd_even_read_ = false;
    uint32_t window_base_ = 0;
    uint32_t window_size_ = 0;
    WindowPath a000_write_path_ = WindowPath::planar;
    WindowPath a000_read_path_ = WindowPath::planar;

    // What scan-out needs to redraw only what has changed: every change of what the display
    // shows gets the next stamp. The registers stamp is that of the last change of a register that
    // alters pixels beyond a line's address and panning (or of the DAC while the PEL mask hides
    // some of its entries); the palette stamp that of the last change of a DAC entry, each entry
    // has the stamp of its own, and the display stamp is the later of the two. Each plane address,
    // and each group of eight of them, has the stamp of its last write: scan-out looks at a line's
    // groups and, if one was written, at its addresses, so that a pixel plotted redraws only its own
    // clock. Text scan-out looks at a glyph's group only after a write in text mode with plane 2 in
    // the Map Mask (leaving graphics mode draws everything anew anyway).
    static constexpr int address_group_bits = 3;
    static constexpr int address_groups = 65536 >> address_group_bits;
    void stamp_write(uint16_t address) {
        group_stamp_[address >> address_group_bits] = address_stamp_[address] = static_cast<Stamp>(++stamp_);
    }
    // The stamps that no plane write takes are counted as well: a line drawn that many of them ago and
    // no more stamps ago than that saw no write after it (planes_written_since), which passes it quickly.
    Stamp next_other_stamp() {
        ++other_stamps_;
        return static_cast<Stamp>(++stamp_);
    }
    Stamp current_stamp() const { return static_cast<Stamp>(stamp_); }
    void display_changed() { display_stamp_ = registers_stamp_ = next_other_stamp(); }
    void colour_changed(int entry) { display_stamp_ = palette_stamp_ = colour_stamp_[entry] = next_other_stamp(); }
    uint64_t stamp_ = 0;  // the count of stamps taken
    uint64_t other_stamps_ = 0;
    Stamp display_stamp_ = 0;
    Stamp registers_stamp_ = 0;
    Stamp palette_stamp_ = 0;
    Stamp colour_stamp_[256] = {};
    Stamp group_stamp_[address_groups] = {};
    Stamp address_stamp_[65536] = {};
    Stamp plane2_written_at_ = 0;

    // Raster geometry
    uint64_t line_ticks_ = 1;
    uint64_t active_ticks_ = 0;
    int total_lines_ = 1;
    int display_lines_ = 0;
    int retrace_start_ = 0;
    int line_compare_ = 0;
    int width_ = 0;
    int text_cells_ = 0;       // characters per text line, as many as a picture row holds
    int character_dots_ = 9;
    int lines_per_row_ = 1;
    int address_shift_ = 0;

    // Raster position
    uint64_t ticks_ = 0;
    uint64_t line_start_ = 0;
    int line_ = 0;
    bool line_drawn_ = false;
    bool in_retrace_ = false;
    // Derived from the position and the geometry (refresh_beam): the line's active part is still
    // being displayed, when the next event is due, and the status bits.
    bool displaying_ = false;
    uint64_t next_event_at_ = 0;
    uint8_t status_ = 0;
    bool status_seen_ = false;  // the program has read the bits of this instant
    uint16_t latched_start_ = 0;
    uint8_t latched_panning_ = 0;

    // Scan-out
    FrameSink* sink_ = nullptr;
    bool keep_lines_ = false;
    bool text_frames_ = false;  // the sink wants text frames
    bool rows_wanted_ = false;  // and each row of a graphics frame as it is final
    bool frame_open_ = false;
    bool frame_text_ = false;
    bool frame_unchanged_ = false;
    // A frame that begins with all as it was when the frame before it began, that one drawn and
    // delivered, shows the same lines: they are passed by until something changes.
    struct FrameStart {
        uint64_t next_sequence;  // the frame that may repeat this one
        Stamp stamp;
        uint16_t start;  // the latched start address and panning
        uint8_t panning;
    };
    FrameStart frame_began_ = {};      // the frame in progress
    FrameStart frame_delivered_ = {};  // the last frame delivered; next_sequence UINT64_MAX none
    bool frame_repeats_ = false;
    uint64_t frame_index_ = 0;
    uint64_t frames_begun_ = 0;
    uint64_t frame_sequence_ = 0;
    uint64_t frame_start_ = 0;
    uint16_t row_start_ = 0;
    int row_scan_ = 0;
    int picture_row_ = 0;   // the pixel row of the frame's picture that the beam is in
    int picture_scan_ = 0;  // its scan lines so far; the picture shows the first
    bool in_split_ = false;
    struct LineSource {
        Stamp drawn_at;         // the stamp when the line was drawn
        Stamp other_stamps_at;  // the count of other stamps then
        Stamp registers_at;     // the registers stamp it was drawn under
        uint16_t row_start;
        uint8_t pan;  // in pixels, 0-3
        bool colours_known;  // its line_colours_ are found
    };
    LineSource line_source_[max_lines] = {};
    // The pixel values each line's clocks show, found when a DAC entry changes, until it is drawn
    // again; apart from the sources, which scan-out looks at on every line.
    uint64_t line_colours_[max_lines][4] = {};
    // The DAC entries changed after a stamp: the same for every stamp from the last change up to
    // that stamp until the next change after it, so found once for the lines drawn in between.
    struct ColoursChanged {
        Stamp palette_at;  // the palette stamp it was found under, no_stamp none
        Stamp from;        // it holds for the stamps from, up to but not including until
        Stamp until;
        uint64_t entries[4];
        uint8_t marks[256];   // 1 for a changed entry
    };
    ColoursChanged colours_changed_ = {};
    struct TextLineSource {
        Stamp drawn_at;
        Stamp display_at;
        uint16_t row_start;
        int glyph_row;
        int cursor;      // the cell that shows the cursor, -1 none
        bool blink_on;   // the blinking characters' phase
        bool blinking;   // some cell may blink
    };
    TextLineSource text_line_source_[max_lines] = {};
    // Each attribute byte's foreground and background in the current blink phase, and each
    // attribute colour's, all through palette registers and DAC; rebuilt when the display stamp or
    // the phase moves on.
    uint32_t text_ink_[256] = {};
    uint32_t text_paper_[256] = {};
    uint32_t text_colour_[16] = {};
    Stamp text_colours_at_ = 0;
    bool text_colours_blink_on_ = false;
    struct TextCellsWritten {
        Stamp asked_at;  // the stamp when it was asked, no_stamp for never
        Stamp since;
        uint16_t row_start;
        bool written;
    };
    TextCellsWritten text_cells_written_ = {};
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
            refresh_sole_write_plane();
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

inline uint8_t VgaAdapter::read_planes(uint16_t address, int plane) {
    for (int k = 0; k < 4; ++k) latch_[k] = planes_[k][address];
    return planes_[plane][address];
}

inline uint8_t VgaAdapter::memory_read(uint16_t offset) {
    if (a000_read_path_ == WindowPath::planar) [[likely]] return read_planar(offset);
    return host_read(0xA0000u + offset);
}

inline void VgaAdapter::write_planes(uint16_t address, uint8_t planes, uint8_t value) {
    const uint8_t from_cpu = bit_mask_;
    const uint8_t from_latch = static_cast<uint8_t>(~bit_mask_);
    for (int k = 0; k < 4; ++k)
        if (planes & (1 << k)) planes_[k][address] = static_cast<uint8_t>((value & from_cpu) | (latch_[k] & from_latch));
}

inline void VgaAdapter::write_planar(uint16_t offset, uint8_t value) {
    stamp_write(offset);
    if (sole_write_plane_ >= 0) [[likely]] {
        planes_[sole_write_plane_][offset] = value;
        return;
    }
    write_planes(offset, map_mask_, value);
}

inline void VgaAdapter::write_chained(uint16_t offset, uint8_t value) {
    stamp_write(offset & 0xFFFC);
    const int k = offset & 3;
    if (map_mask_ & (1 << k))
        planes_[k][offset & 0xFFFC] = static_cast<uint8_t>((value & bit_mask_) | (latch_[k] & ~bit_mask_));
}

inline void VgaAdapter::memory_write(uint16_t offset, uint8_t value) {
    if (a000_write_path_ == WindowPath::planar) [[likely]] return write_planar(offset, value);
    if (a000_write_path_ == WindowPath::chained) return write_chained(offset, value);
    host_write(0xA0000u + offset, value);
}

// Text scan-out's blinking phases, which a frame that repeats the one before must share with it.
inline bool VgaAdapter::characters_blink_on(uint64_t sequence) { return (sequence & 0x10) == 0; }
inline bool VgaAdapter::cursor_blink_on(uint64_t sequence) { return (sequence & 0x08) == 0; }
