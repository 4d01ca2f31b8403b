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
#include <algorithm>
#include <cstring>

#include "platform/machine/frame_sink.h"
#include "platform/machine/vga_adapter.h"

void VgaAdapter::draw_line(int line) {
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
    if (frame_open_ && sink_ && frame_text_) {
        produce_text_line(line, row_start_, (crtc_[0x09] & 0x80) ? row_scan_ >> 1 : row_scan_);
    } else if (frame_open_ && sink_ && (keep_lines_ || picture_row >= 0)) {
        const bool unpanned = in_split_ && (attribute_[0x10] & 0x20);
        produce_line(line, picture_row, row_start_, unpanned ? 0 : (latched_panning_ & 0x07) >> 1);
    }
    if (++row_scan_ >= lines_per_row_) {
        row_scan_ = 0;
        row_start_ = static_cast<uint16_t>(row_start_ + crtc_[0x13] * 2);
    }
    if (frame_open_ && line == display_lines_ - 1) deliver_frame();
}

// A line drawn from the same address and panning under the same display registers and DAC needs
// only the clocks whose plane bytes have been written since; a line with the same inputs as the one
// above it, drawn just before, is a copy of it (the second scan of a row). Without a sink that keeps
// every scan line only the first scan line of each pixel row is drawn, straight into the picture.
void VgaAdapter::produce_line(int line, int row, uint16_t row_start, int pan) {
    const auto same_inputs = [&](const LineSource& source) {
        return source.display_at == display_stamp_ && source.row_start == row_start && source.pan == pan;
    };
    uint32_t* picture_row = row >= 0 ? pixels_ + row * width_ : nullptr;
    uint32_t* out = keep_lines_ ? lines_ + line * width_ : picture_row;
    uint32_t* copy = keep_lines_ ? picture_row : nullptr;
    LineSource& source = line_source_[line];
    if (same_inputs(source)) {
        if (source.drawn_at != stamp_ && render_written(out, copy, row_start, pan, source.drawn_at))
            frame_unchanged_ = false;
        source.drawn_at = stamp_;
        return;
    }
    frame_unchanged_ = false;
    const bool copy_of_above = keep_lines_ && line > 0 && same_inputs(line_source_[line - 1]) &&
                               line_source_[line - 1].drawn_at == stamp_;
    if (copy_of_above) {
        std::memcpy(out, out - width_, sizeof(uint32_t) * width_);
        if (copy) std::memcpy(copy, out, sizeof(uint32_t) * width_);
    } else if (copy) {
        render_line<true>(out, copy, row_start, pan);
    } else {
        render_line<false>(out, nullptr, row_start, pan);
    }
    source = {stamp_, display_stamp_, row_start, pan};
}

bool VgaAdapter::blanked() const { return !(attribute_index_ & 0x20) || (sequencer_[1] & 0x20); }

// Redraws the clocks of a line whose plane bytes were written after the stamp since; true if any.
// In byte mode consecutive clocks read consecutive addresses, so a whole group is looked at once.
bool VgaAdapter::render_written(uint32_t* out, uint32_t* copy, uint16_t row_start, int pan, uint64_t since) const {
    if (blanked()) return false;
    constexpr int group_size = 1 << address_group_bits;
    const int width = width_;
    const int characters = (width + pan + 3) / 4;
    const int shift = address_shift_;
    if (shift == 0) {
        constexpr int groups = 65536 >> address_group_bits;
        bool written = false;
        for (int g = row_start >> address_group_bits; g <= (row_start + characters - 1) >> address_group_bits; ++g)
            written |= group_stamp_[g & (groups - 1)] > since;
        if (!written) return false;
    }
    bool redrawn = false;
    for (int character = 0; character < characters;) {
        const uint16_t a = static_cast<uint16_t>(static_cast<uint16_t>(row_start + character) << shift);
        const int run = shift == 0 ? std::min(characters - character, group_size - (a & (group_size - 1))) : 1;
        if (group_stamp_[a >> address_group_bits] > since) {
            redrawn = true;
            for (int i = 0; i < run; ++i) {
                const uint16_t address = static_cast<uint16_t>(a + i);
                const int left = 4 * (character + i) - pan;
                if (left >= 0 && left + 4 <= width) {
                    out[left] = colour_[planes_[0][address]];
                    out[left + 1] = colour_[planes_[1][address]];
                    out[left + 2] = colour_[planes_[2][address]];
                    out[left + 3] = colour_[planes_[3][address]];
                    if (copy) std::memcpy(copy + left, out + left, 4 * sizeof(uint32_t));
                    continue;
                }
                for (int k = std::max(0, -left); k < 4 && left + k < width; ++k) {
                    out[left + k] = colour_[planes_[k][address]];
                    if (copy) copy[left + k] = out[left + k];
                }
            }
        }
        character += run;
    }
    return redrawn;
}

// Four pixels per character clock, one from each plane at the clock's address.
template <bool to_picture>
void VgaAdapter::render_line(uint32_t* __restrict out, uint32_t* __restrict picture_row, uint16_t row_start,
                             int pan) const {
    const auto put = [&](int x, uint32_t colour) {
        out[x] = colour;
        if constexpr (to_picture) picture_row[x] = colour;
    };
    const int width = width_;
    if (blanked()) {
        for (int x = 0; x < width; ++x) put(x, 0);
        return;
    }
    const int shift = address_shift_;
    const auto address = [row_start, shift](int character) {
        return static_cast<uint16_t>(static_cast<uint16_t>(row_start + character) << shift);
    };
    const uint32_t* __restrict colour = colour_;
    const uint8_t* p0 = planes_[0];
    const uint8_t* p1 = planes_[1];
    const uint8_t* p2 = planes_[2];
    const uint8_t* p3 = planes_[3];
    int x = 0;
    int character = 0;
    // The common case, an unpanned byte-mode line that does not wrap: four clocks per plane read.
    if (pan == 0 && shift == 0 && row_start + width / 4 <= 65536) {
        const uint8_t* q0 = p0 + row_start;
        const uint8_t* q1 = p1 + row_start;
        const uint8_t* q2 = p2 + row_start;
        const uint8_t* q3 = p3 + row_start;
        for (; x + 16 <= width; x += 16, character += 4) {
            uint32_t b0, b1, b2, b3;
            std::memcpy(&b0, q0 + character, 4);
            std::memcpy(&b1, q1 + character, 4);
            std::memcpy(&b2, q2 + character, 4);
            std::memcpy(&b3, q3 + character, 4);
            const auto clock = [&](int at, int bits) {
                put(at, colour[(b0 >> bits) & 0xFF]);
                put(at + 1, colour[(b1 >> bits) & 0xFF]);
                put(at + 2, colour[(b2 >> bits) & 0xFF]);
                put(at + 3, colour[(b3 >> bits) & 0xFF]);
            };
            clock(x, 0);
            clock(x + 4, 8);
            clock(x + 8, 16);
            clock(x + 12, 24);
        }
    }
    if (pan > 0) {
        const uint16_t a = address(character++);
        for (int k = pan; k < 4; ++k) put(x++, colour[planes_[k][a]]);
    }
    for (; x + 4 <= width; x += 4) {
        const uint16_t a = address(character++);
        put(x, colour[p0[a]]);
        put(x + 1, colour[p1[a]]);
        put(x + 2, colour[p2[a]]);
        put(x + 3, colour[p3[a]]);
    }
    if (x < width) {
        const uint16_t a = address(character);
        for (int k = 0; x < width; ++k) put(x++, colour[planes_[k][a]]);
    }
}

void VgaAdapter::deliver_frame() {
    frame_open_ = false;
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
