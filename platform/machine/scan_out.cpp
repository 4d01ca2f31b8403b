// Scan-out: each displayed scan line drawn from the planes as the beam passes it, frames to the sink.
//
// - A displayed scan line is drawn when the beam reaches the end of its active part, from memory,
//   registers and DAC as they are at that instant: a write made at the start of a line's display
//   still shows on that line, one made in its horizontal blanking shows from the next.
// - A frame starts at the start address latched at the last retrace, panned by the latched
//   Horizontal PEL Panning (in half pixels). After Maximum Scan Line's bits 0-4 + 1 scan lines
//   (twice that when double scanning) the row address moves on by Offset × 2; addresses wrap at
//   65536.
// - The 10-bit Line Compare is compared with the scan-line counter on every displayed line: from
//   that line on the display restarts at address 0 with the row-scan counter at 0, panned unless
//   Attribute Mode Control bit 5 is set.
// - Pixels are 8-bit, four per character clock, one from each plane at one address (shifted left
//   by one in word mode, by two in doubleword mode). Each goes through the PEL mask and the DAC's
//   6-bit levels, widened as (c << 2) | (c >> 4); a blanked screen (Palette Address Source clear
//   or Clocking Mode bit 5 set) is drawn black.
// - The frame's picture holds the first scan line of each pixel row, counted from scan line 0 of
//   the frame whatever the split does; all scan lines are kept only for a sink that wants them.
// - Text frames take the same way through the scan lines; their lines are drawn by
//   text_scan_out.cpp, each scan line a row of the picture.
// - What is drawn anew, of a graphics line drawn before: with the same address, panning and
//   registers only the clocks written since, unless a DAC entry that one of its clocks shows has
//   changed; with only the address or panning moved, its pixels moved and the clocks that come in
//   at its edge and those written since; moved on by whole rows, the pixels of the later line that
//   showed its address and the clocks written since; else all of it. A frame that begins as the
//   one before it began, with nothing changed since, draws nothing until something changes.
#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "platform/machine/frame_sink.h"
#include "platform/machine/stamps_after.h"
#include "platform/machine/vga_adapter.h"

void VgaAdapter::draw_line(int line) {
    renumber_stamps_if_run_out();
    if (line == line_compare_) {
        row_start_ = 0;
        row_scan_ = 0;
        in_split_ = true;
    }
    const int picture_row = picture_scan_ == 0 ? picture_row_ : -1;
    if (++picture_scan_ >= lines_per_row_) {
        picture_scan_ = 0;
        ++picture_row_;
    }
    // A frame that repeats the one before shows its lines as that one showed them.
    if (frame_open_ && sink_ && !(frame_repeats_ && current_stamp() == frame_began_.stamp)) {
        if (frame_text_) {
            produce_text_line(line, row_start_, (crtc_[0x09] & 0x80) ? row_scan_ >> 1 : row_scan_);
        } else if (keep_lines_ || picture_row >= 0) {
            const bool unpanned = in_split_ && (attribute_[0x10] & 0x20);
            produce_line(line, picture_row, row_start_, unpanned ? 0 : (latched_panning_ & 0x07) >> 1);
            if (rows_wanted_ && picture_row >= 0) sink_->rows_final(pixels_, width_, picture_row + 1);
        }
    }
    if (++row_scan_ >= lines_per_row_) {
        row_scan_ = 0;
        row_start_ = static_cast<uint16_t>(row_start_ + crtc_[0x13] * 2);
    }
    if (line == display_lines_ - 1 && frame_open_) deliver_frame();
}

// The blinking characters and the cursor of a text frame change with the frame's number: a text
// frame repeats the one before only in the same phase of both.
bool VgaAdapter::frame_repeats(const FrameStart& start) const {
    const FrameStart& last = frame_delivered_;
    if (!frame_open_ || !sink_ || last.next_sequence != frame_sequence_ || last.stamp != start.stamp ||
        last.start != start.start || last.panning != start.panning)
        return false;
    const uint64_t before = frame_sequence_ - 1;
    return !frame_text_ || (characters_blink_on(before) == characters_blink_on(frame_sequence_) &&
                            cursor_blink_on(before) == cursor_blink_on(frame_sequence_));
}

// A line with the same inputs as the one above it, drawn just before, is a copy of it (the second
// scan of a row). Without a sink that keeps every scan line only the first scan line of each pixel
// row is drawn, straight into the picture; with one, the picture row is a copy of that line.
void VgaAdapter::produce_line(int line, int row, uint16_t row_start, int pan) {
    uint32_t* picture_row = row >= 0 ? pixels_ + row * width_ : nullptr;
    uint32_t* out = keep_lines_ ? lines_ + line * width_ : picture_row;
    LineSource& source = line_source_[line];
    const bool pixels_hold = source.registers_at == registers_stamp_ &&
                             (palette_stamp_ <= source.drawn_at || !shows_changed_colour(line));
    const bool same_place = source.row_start == row_start && source.pan == pan;
    bool changed = true;
    if (pixels_hold && same_place) {
        changed = render_written(out, row_start, pan, source);
    } else if (keep_lines_ && line > 0 && line_source_[line - 1].drawn_at == current_stamp() &&
               line_source_[line - 1].registers_at == registers_stamp_ && line_source_[line - 1].row_start == row_start &&
               line_source_[line - 1].pan == pan) {
        std::memcpy(out, out - width_, sizeof(uint32_t) * width_);
    } else if (!(pixels_hold && move_line(out, row_start, pan, source)) && !take_later_line(out, line, row_start, pan)) {
        render_line(out, row_start, pan);
    }
    if (changed) {
        frame_unchanged_ = false;
        if (keep_lines_ && picture_row) std::memcpy(picture_row, out, sizeof(uint32_t) * width_);
    }
    source.drawn_at = current_stamp();
    source.other_stamps_at = static_cast<Stamp>(other_stamps_);
    source.registers_at = registers_stamp_;
    source.row_start = row_start;
    source.pan = static_cast<uint8_t>(pan);
    source.colours_known = source.colours_known && !changed;
}

bool VgaAdapter::blanked() const { return !(attribute_index_ & 0x20) || (sequencer_[1] & 0x20); }

const VgaAdapter::ColoursChanged& VgaAdapter::colours_changed_after(Stamp stamp) {
    ColoursChanged& changed = colours_changed_;
    if (changed.palette_at == palette_stamp_ && changed.from <= stamp && stamp < changed.until) return changed;
    changed = {palette_stamp_, 0, no_stamp, {}, {}};
    for (int entry = 0; entry < 256; ++entry) {
        const Stamp at = colour_stamp_[entry];
        if (at > stamp) {
            changed.until = std::min(changed.until, at);
            changed.entries[entry >> 6] |= 1ull << (entry & 63);
            changed.marks[entry] = 1;
        } else {
            changed.from = std::max(changed.from, at);
        }
    }
    return changed;
}

// Whether a DAC entry that the line shows has changed since it was drawn under the registers as
// they are. Its clocks' pixel values are those in the planes at its address (a clock written since
// is drawn anew anyway), looked at until the first changed one; a line that shows none keeps its
// values for the next change, so a fade passes quickly over the lines it leaves as they are.
bool VgaAdapter::shows_changed_colour(int line) {
    LineSource& source = line_source_[line];
    uint64_t* colours = line_colours_[line];
    if (blanked()) return false;
    const ColoursChanged& changed = colours_changed_after(source.drawn_at);
    if (source.colours_known) {
        uint64_t shown = 0;
        for (int word = 0; word < 4; ++word) shown |= colours[word] & changed.entries[word];
        return shown != 0;
    }
    const int clocks = line_clocks(source.pan);
    const auto step = static_cast<uint16_t>(1 << address_shift_);
    const auto first = static_cast<uint16_t>(source.row_start << address_shift_);
    const uint8_t* marks = changed.marks;
    auto a = first;
    for (int clock = 0; clock < clocks; ++clock, a = static_cast<uint16_t>(a + step)) {
        if (marks[planes_[0][a]] | marks[planes_[1][a]] | marks[planes_[2][a]] | marks[planes_[3][a]]) return true;
    }
    // Marked one byte per value, then gathered eight values to a byte of the set.
    alignas(8) uint8_t shown[256] = {};
    a = first;
    for (int clock = 0; clock < clocks; ++clock, a = static_cast<uint16_t>(a + step)) {
        shown[planes_[0][a]] = 1;
        shown[planes_[1][a]] = 1;
        shown[planes_[2][a]] = 1;
        shown[planes_[3][a]] = 1;
    }
    for (int word = 0; word < 4; ++word) {
        uint64_t values = 0;
        for (int byte = 0; byte < 8; ++byte) {
            uint64_t marked;
            std::memcpy(&marked, shown + word * 64 + byte * 8, 8);
            values |= ((marked * 0x0102040810204080ull) >> 56) << (byte * 8);
        }
        colours[word] = values;
    }
    source.colours_known = true;
    return false;
}

void VgaAdapter::render_line(uint32_t* out, uint16_t row_start, int pan) const {
    if (blanked()) {
        std::fill(out, out + width_, 0u);
        return;
    }
    render_clocks(out, row_start, pan, 0, line_clocks(pan));
}

// Four pixels per character clock, one from each plane at the clock's address; the line's first
// clock loses the pixels the panning skips, its last those past the width. Each clock's address is
// the one before it plus 1, 2 or 4 (byte, word and doubleword mode), wrapping at 65536.
inline void VgaAdapter::render_clocks(uint32_t* __restrict out, uint16_t row_start, int pan, int first, int end) const {
    const int width = width_;
    const auto step = static_cast<uint16_t>(1 << address_shift_);
    auto a = static_cast<uint16_t>(static_cast<uint16_t>(row_start + first) << address_shift_);
    int clock = first;
    int x = 4 * clock - pan;
    if (x < 0 && clock < end) {
        for (int k = -x; k < 4; ++k) out[x + k] = colour_[planes_[k][a]];
        ++clock;
        x += 4;
        a = static_cast<uint16_t>(a + step);
    }
    const int whole_end = std::min(end, (width + pan) / 4);
    if (clock < whole_end) {
        render_whole_clocks(out + x, a, whole_end - clock);
        a = static_cast<uint16_t>(a + (whole_end - clock) * step);
        x += 4 * (whole_end - clock);
        clock = whole_end;
    }
    if (clock < end) {
        for (int k = 0; x + k < width; ++k) out[x + k] = colour_[planes_[k][a]];
    }
}

// The four pixels of the clock at an address, all of which the line shows.
inline void VgaAdapter::render_clock(uint32_t* __restrict out, uint16_t address) const {
    out[0] = colour_[planes_[0][address]];
    out[1] = colour_[planes_[1][address]];
    out[2] = colour_[planes_[2][address]];
    out[3] = colour_[planes_[3][address]];
}

// Clocks all of whose pixels the line shows, from the one at an address on.
inline void VgaAdapter::render_whole_clocks(uint32_t* __restrict out, uint16_t address, int count) const {
    const auto step = static_cast<uint16_t>(1 << address_shift_);
    for (int clock = 0; clock < count; ++clock, out += 4, address = static_cast<uint16_t>(address + step))
        render_clock(out, address);
}

bool VgaAdapter::planes_written_since(const LineSource& drawn) const {
    return stamp_ - drawn.drawn_at != other_stamps_ - drawn.other_stamps_at;
}

// Of up to 64 clocks of a line from one on, those whose address was written after a stamp, as
// bits. In byte mode they read consecutive addresses, whose stamps are compared sixteen at once.
uint64_t VgaAdapter::written_clocks(uint16_t row_start, int first, int count, Stamp since) const {
    const int shift = address_shift_;
    const int address = static_cast<uint16_t>(static_cast<uint16_t>(row_start + first) << shift);
    uint64_t written = 0;
    if (shift == 0 && address + 64 <= 65536) {
        for (int k = 0; 16 * k < count; ++k)
            written |= static_cast<uint64_t>(stamps_after(address_stamp_ + address + 16 * k, since)) << (16 * k);
    } else {
        for (int clock = 0; clock < count; ++clock)
            written |= static_cast<uint64_t>(address_stamp_[static_cast<uint16_t>(address + (clock << shift))] > since) << clock;
    }
    return count < 64 ? written & ((uint64_t{1} << count) - 1) : written;
}

// Redraws the clocks of a line whose plane bytes were written after it was drawn; true if any.
// Each written clock is drawn on its own: a line mostly has a few, and the loop over them then
// costs fewer mispredicted branches than one that gathers them into runs.
bool VgaAdapter::render_written(uint32_t* out, uint16_t row_start, int pan, const LineSource& drawn) const {
    if (!planes_written_since(drawn) || blanked()) return false;
    const int clocks = line_clocks(pan);
    const int shift = address_shift_;
    // A line whose address groups were not written is passed over after a look at their stamps.
    const int first_address = static_cast<uint16_t>(row_start << shift);
    const int first_group = first_address >> address_group_bits;
    const int groups = ((first_address + ((clocks - 1) << shift)) >> address_group_bits) - first_group + 1;
    if (groups <= 16 && first_group + 16 <= address_groups &&
        (stamps_after(group_stamp_ + first_group, drawn.drawn_at) & ((2u << (groups - 1)) - 1)) == 0)
        return false;
    bool any = false;
    for (int first = 0; first < clocks; first += 64) {
        uint64_t written = written_clocks(row_start, first, std::min(64, clocks - first), drawn.drawn_at);
        any |= written != 0;
        for (; written != 0; written &= written - 1) {
            const int clock = first + std::countr_zero(written);
            const int x = 4 * clock - pan;
            if (x >= 0 && x + 4 <= width_) {
                render_clock(out + x, static_cast<uint16_t>(static_cast<uint16_t>(row_start + clock) << shift));
            } else {
                render_clocks(out, row_start, pan, clock, clock + 1);
            }
        }
    }
    return any;
}

// A line whose address or panning moved by less than its width: its pixels move along, the clocks
// that come in at an edge are drawn, and those written since it was drawn. False if it moved too far.
bool VgaAdapter::move_line(uint32_t* out, uint16_t row_start, int pan, const LineSource& source) const {
    const int width = width_;
    const int moved = 4 * static_cast<int16_t>(static_cast<uint16_t>(row_start - source.row_start)) + pan - source.pan;
    if (moved <= -width || moved >= width || blanked()) return false;
    if (moved > 0) {
        std::memmove(out, out + moved, sizeof(uint32_t) * (width - moved));
        render_clocks(out, row_start, pan, (width - moved + pan) / 4, line_clocks(pan));
    } else {
        std::memmove(out - moved, out, sizeof(uint32_t) * (width + moved));
        render_clocks(out, row_start, pan, 0, (pan - moved - 1) / 4 + 1);
    }
    render_written(out, row_start, pan, source);
    return true;
}

// A line whose address moved on by whole rows, as a scroll upwards moves it, shows what a later line
// showed when it was last drawn, if that one had the same address and panning under the registers as
// they are and no DAC entry it shows has changed since: not drawn anew yet in this frame, its pixels
// are still there. They are copied, and the clocks written since it was drawn are drawn.
bool VgaAdapter::take_later_line(uint32_t* out, int line, uint16_t row_start, int pan) {
    const auto row_bytes = static_cast<uint16_t>(crtc_[0x13] * 2);
    if (row_bytes == 0) return false;
    const int rows = static_cast<uint16_t>(row_start - line_source_[line].row_start) / row_bytes;
    const int lines_apart = rows * lines_per_row_;
    if (rows == 0 || line + lines_apart >= display_lines_) return false;
    LineSource& later = line_source_[line + lines_apart];
    if (later.row_start != row_start || later.pan != pan || later.registers_at != registers_stamp_ ||
        (palette_stamp_ > later.drawn_at && shows_changed_colour(line + lines_apart)))
        return false;
    std::memcpy(out, out + (keep_lines_ ? lines_apart : rows) * width_, sizeof(uint32_t) * width_);
    render_written(out, row_start, pan, later);
    return true;
}

void VgaAdapter::deliver_frame() {
    frame_open_ = false;
    frame_delivered_ = frame_began_;
    Frame frame;
    frame.sequence = frame_sequence_;
    frame.time = static_cast<double>(frame_start_) / static_cast<double>(ticks_per_second);
    frame.scan_lines = display_lines_;
    frame.pixels = pixels_;
    frame.unchanged = frame_unchanged_;
    frame.text = frame_text_;
    if (frame_text_) {
        frame.index = frame_index_;
        frame.width = text_width();
        frame.height = display_lines_;
        frame.lines = keep_lines_ ? pixels_ : nullptr;
    } else {
        frame.index = frame_index_++;
        frame.width = width_;
        frame.height = (display_lines_ + lines_per_row_ - 1) / lines_per_row_;
        frame.lines = keep_lines_ ? lines_ : nullptr;
    }
    if (sink_) sink_->frame(frame);
}
