// The raster clock: frame geometry from the timing registers, and the beam's way through it.
//
// - The clock runs only at reads of Input Status #1, in advance_seconds() and in advance_frame().
//   A read returns the bits of the current instant; the run to their next change is made when the
//   program reads again. What the program does between two reads thus happens at the instant
//   whose bits it has just seen, so a polling loop goes on exactly at the change it waited for.
// - Bit 0 is set while the beam is outside the active display: past Horizontal Display End on a
//   displayed line, or on a line past Vertical Display End. Bit 3 is set from the Vertical Retrace
//   Start line up to the first later line whose low four bits equal those of Vertical Retrace End.
// - A line is Horizontal Total + 5 character clocks of 8 or 9 dots (Clocking Mode bit 0), doubled
//   by Clocking Mode bit 3, at 25.175 MHz or 28.322 MHz by Miscellaneous Output bit 2; its first
//   Horizontal Display End + 1 clocks are displayed, four pixels each in a graphics mode, a
//   character of 8 or 9 dots in text mode. A frame is Vertical Total + 2 lines, of which Vertical
//   Display End + 1 are displayed.
// - The start address is latched when the vertical retrace begins and taken over at the next scan
//   line 0; the Horizontal PEL Panning is latched when the retrace ends.
#include <algorithm>

#include "platform/machine/frame_sink.h"
#include "platform/machine/vga_adapter.h"

void VgaAdapter::refresh_geometry() {
    const uint8_t* r = crtc_;
    const int overflow = r[0x07];
    const uint64_t dot_ticks = (misc_output_ & 0x04) ? ticks_per_second / 28'322'000 : ticks_per_second / 25'175'000;
    const int character_dots = (sequencer_[1] & 0x01) ? 8 : 9;
    const uint64_t character_ticks = static_cast<uint64_t>(character_dots) * dot_ticks * ((sequencer_[1] & 0x08) ? 2 : 1);
    const int total_characters = r[0x00] + 5;
    const int display_characters = std::min(r[0x01] + 1, total_characters);

    line_ticks_ = static_cast<uint64_t>(total_characters) * character_ticks;
    active_ticks_ = static_cast<uint64_t>(display_characters) * character_ticks;
    total_lines_ = (r[0x06] | (overflow & 0x01) << 8 | (overflow & 0x20) << 4) + 2;
    display_lines_ = std::min((r[0x12] | (overflow & 0x02) << 7 | (overflow & 0x40) << 3) + 1, max_lines);
    retrace_start_ = r[0x10] | (overflow & 0x04) << 6 | (overflow & 0x80) << 2;
    line_compare_ = r[0x18] | (overflow & 0x10) << 4 | (r[0x09] & 0x40) << 3;
    width_ = display_characters * 4;
    character_dots_ = character_dots;
    text_cells_ = std::min(display_characters, max_width / character_dots);
    lines_per_row_ = ((r[0x09] & 0x1F) + 1) * ((r[0x09] & 0x80) ? 2 : 1);
    address_shift_ = (r[0x14] & 0x40) ? 2 : (r[0x17] & 0x40) ? 0 : 1;
    refresh_beam();
}

// A timing change can shorten the line under the beam; its events then happen at once. A change of
// the status bits is new to the program.
void VgaAdapter::refresh_beam() {
    displaying_ = line_ < display_lines_ && !line_drawn_;
    next_event_at_ = std::max(ticks_, line_start_ + (displaying_ ? active_ticks_ : line_ticks_));
    const uint8_t status = beam_status();
    if (status != status_) status_seen_ = false;
    status_ = status;
}

uint8_t VgaAdapter::beam_status() const {
    return static_cast<uint8_t>((in_retrace_ ? 0x08 : 0x00) | (displaying_ ? 0x00 : 0x01));
}

// The end of a line's active part (the line is drawn), or the start of the next line.
void VgaAdapter::run_event() {
    ticks_ = next_event_at_;
    if (displaying_) {
        line_drawn_ = true;
        displaying_ = false;
        next_event_at_ = line_start_ + line_ticks_;
        status_ |= 0x01;  // beam_status() with the active part over
        draw_line(line_);
    } else {
        line_start_ = ticks_;
        enter_line(line_ + 1);
    }
}

void VgaAdapter::enter_line(int line) {
    line_ = line >= total_lines_ ? 0 : line;
    line_drawn_ = false;
    if (in_retrace_) {
        if ((line_ & 0x0F) == (crtc_[0x11] & 0x0F)) {
            in_retrace_ = false;
            latched_panning_ = attribute_[0x13];
        }
    } else if (line_ == retrace_start_) {
        in_retrace_ = true;
        latched_start_ = static_cast<uint16_t>(crtc_[0x0C] << 8 | crtc_[0x0D]);
    }
    displaying_ = line_ < display_lines_;
    next_event_at_ = line_start_ + (displaying_ ? active_ticks_ : line_ticks_);
    status_ = beam_status();
    if (line_ == 0) begin_frame();
}

void VgaAdapter::begin_frame() {
    row_start_ = latched_start_;
    row_scan_ = 0;
    picture_row_ = 0;
    picture_scan_ = 0;
    in_split_ = false;
    frame_sequence_ = frames_begun_++;
    frame_text_ = !graphics_mode();
    frame_open_ = !frame_text_ || text_frames_;
    frame_start_ = ticks_;
    frame_unchanged_ = true;
    renumber_stamps_if_run_out();
    frame_began_ = {frame_sequence_ + 1, current_stamp(), latched_start_, latched_panning_};
    frame_repeats_ = frame_repeats(frame_began_);
    if (frame_text_) {
        if (sink_) sink_->text_frame_begins(now());
    } else if (sink_) {
        sink_->frame_begins(frame_index_, now());
    }
}

void VgaAdapter::step_status() {
    const uint8_t before = status_;
    do {
        run_event();
    } while (status_ == before);
}

void VgaAdapter::advance_seconds(uint32_t seconds) {
    const uint64_t target = ticks_ + static_cast<uint64_t>(seconds) * ticks_per_second;
    while (next_event_at_ <= target) run_event();
    ticks_ = target;
    status_seen_ = false;
}

void VgaAdapter::advance_frame() {
    const uint64_t begun = frames_begun_;
    while (frames_begun_ == begun) run_event();
    status_seen_ = false;
}

double VgaAdapter::now() const { return static_cast<double>(ticks_) / static_cast<double>(ticks_per_second); }
