// Text-mode scan-out: each scan line of character cells drawn from planes 0 to 2 through the
// Attribute Controller and the DAC.
//
// - Cell n of a line is at CRTC address row start + n, shifted as in graphics modes (word mode in
//   the text modes): its character is the byte of plane 0 there, its attribute that of plane 1.
//   Its glyph row is plane 2 at character × 32 + the row-scan count (halved when double scanning).
// - Attribute bits 0-3 are the foreground, bits 4-6 the background, bit 7 blink when Mode Control
//   bit 3 is set, else the background's bit 3. A 4-bit colour goes through Colour Plane Enable to
//   the palette register it names; the DAC index takes bits 0-5 from that register (bits 4-5 from
//   Colour Select bits 0-1 instead when Mode Control bit 7 is set) and bits 6-7 from Colour Select
//   bits 2-3; then the PEL mask and the DAC, as for graphics pixels.
// - A character is 9 dots (Clocking Mode bit 0 clear) or 8. The ninth is the background, but for
//   characters 0xC0-0xDF it repeats the eighth when Mode Control bit 2 (line graphics) is set.
// - Blinking follows the frame's sequence number: blinking characters show in the first 16 frames
//   of every 32 (in the others their foreground is the background), the cursor in the first 8 of
//   every 16.
// - The cursor is in the cell whose address is Cursor Location (CRTC 0x0E/0x0F), on the glyph rows
//   from Cursor Start (0x0A bits 0-4) to Cursor End (0x0B bits 0-4); none with Cursor Start bit 5
//   set or with the start below the end. Its rows are all foreground, in the cell's own foreground
//   colour even while the character blinks off.
// - A line drawn from the same address and glyph row under the same display registers and DAC
//   redraws only the cells whose character or attribute was written since (by address group: a
//   write at the same plane address of another plane counts too), all cells whose glyph row may
//   have been, if plane 2 was written at all, the cells the cursor leaves or enters, and the
//   blinking ones when their phase has turned.
#include <array>

#include "platform/machine/vga_adapter.h"

namespace {

// Each glyph row's eight dots as masks, leftmost first: all ones for ink, zero for paper. With
// them a cell's dots are drawn eight at a time.
using DotMasks = std::array<std::array<uint32_t, 8>, 256>;
constexpr DotMasks dot_masks = [] {
    DotMasks masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int dot = 0; dot < 8; ++dot) masks[bits][dot] = (bits >> (7 - dot)) & 1 ? 0xFFFFFFFFu : 0u;
    return masks;
}();

}  // namespace

// The cell of the line that shows the cursor in this frame, -1 none.
int VgaAdapter::cursor_cell(uint16_t row_start, int glyph_row) const {
    const uint8_t start = crtc_[0x0A];
    if ((start & 0x20) || !cursor_blink_on(frame_sequence_)) return -1;
    if (glyph_row < (start & 0x1F) || glyph_row > (crtc_[0x0B] & 0x1F)) return -1;
    const auto cell = static_cast<uint16_t>((crtc_[0x0E] << 8 | crtc_[0x0F]) - row_start);
    return cell < text_cells_ ? cell : -1;
}

void VgaAdapter::produce_text_line(int line, uint16_t row_start, int glyph_row) {
    const bool blink_on = characters_blink_on(frame_sequence_);
    const int cursor = cursor_cell(row_start, glyph_row);
    TextLineSource& source = text_line_source_[line];
    const bool same_inputs =
        source.display_at == display_stamp_ && source.row_start == row_start && source.glyph_row == glyph_row;
    // Most lines of most frames show just what they showed: told apart here without a look at
    // their cells.
    if (same_inputs && source.cursor == cursor && !(source.blinking && source.blink_on != blink_on)) {
        const Stamp drawn_at = source.drawn_at;
        const bool written =
            drawn_at != current_stamp() && (plane2_written_at_ > drawn_at || text_cells_written(row_start, drawn_at));
        if (!written) {
            source.drawn_at = current_stamp();
            source.blink_on = blink_on;
            return;
        }
    }
    redraw_text_line(line, row_start, glyph_row, cursor, same_inputs);
}

// Draws the line anew: all of it, or with the same inputs only the cells that may have changed.
void VgaAdapter::redraw_text_line(int line, uint16_t row_start, int glyph_row, int cursor, bool same_inputs) {
    const bool blink_on = characters_blink_on(frame_sequence_);
    TextLineSource& source = text_line_source_[line];
    if (text_colours_at_ != display_stamp_ || text_colours_blink_on_ != blink_on) refresh_text_colours();
    uint32_t* out = pixels_ + line * text_width();
    bool blinking = false;
    if (!same_inputs) {
        blinking = render_text_line(out, row_start, glyph_row, cursor);
        frame_unchanged_ = false;
    } else {
        blinking = source.blinking;
        if (render_text_changes(out, row_start, glyph_row, cursor, source, blinking)) frame_unchanged_ = false;
    }
    source = {current_stamp(), display_stamp_, row_start, glyph_row, cursor, blink_on, blinking};
}

void VgaAdapter::refresh_text_colours() {
    const uint8_t mode = attribute_[0x10];
    const uint8_t select = attribute_[0x14];
    for (int colour = 0; colour < 16; ++colour) {
        const uint8_t entry = attribute_[colour & attribute_[0x12] & 0x0F];
        const int low = (mode & 0x80) ? (entry & 0x0F) | (select & 0x03) << 4 : entry & 0x3F;
        text_colour_[colour] = colour_[(select & 0x0C) << 4 | low];
    }
    const bool blink = (mode & 0x08) != 0;
    const bool blink_on = characters_blink_on(frame_sequence_);
    for (int attribute = 0; attribute < 256; ++attribute) {
        const uint32_t paper = text_colour_[blink ? (attribute >> 4) & 0x07 : attribute >> 4];
        const bool hidden = blink && (attribute & 0x80) && !blink_on;
        text_paper_[attribute] = paper;
        text_ink_[attribute] = hidden ? paper : text_colour_[attribute & 0x0F];
    }
    text_colours_at_ = display_stamp_;
    text_colours_blink_on_ = blink_on;
}

// One cell's dots of a scan line, from its character, attribute and glyph row.
inline void VgaAdapter::draw_text_cell(uint32_t* __restrict out, uint8_t code, uint8_t attribute, uint8_t bits,
                                       bool cursor) const {
    uint32_t ink = text_ink_[attribute];
    if (cursor) {
        bits = 0xFF;
        ink = text_colour_[attribute & 0x0F];
    }
    const uint32_t paper = text_paper_[attribute];
    const uint32_t change = ink ^ paper;
    const uint32_t* __restrict masks = dot_masks[bits].data();
    for (int dot = 0; dot < 8; ++dot) out[dot] = paper ^ (change & masks[dot]);
    if (character_dots_ == 9) {
        const bool repeats = (attribute_[0x10] & 0x04) && (code & 0xE0) == 0xC0;
        out[8] = paper ^ (repeats ? change & masks[7] : 0u);
    }
}

// Every cell of a scan line; true if any of them blinks.
bool VgaAdapter::render_text_line(uint32_t* out, uint16_t row_start, int glyph_row, int cursor) {
    const int cells = text_cells_;
    const int dots = character_dots_;
    if (blanked()) {
        std::fill(out, out + cells * dots, 0u);
        return false;
    }
    const int shift = address_shift_;
    const bool blink = (attribute_[0x10] & 0x08) != 0;
    bool blinking = false;
    for (int cell = 0; cell < cells; ++cell, out += dots) {
        const auto address = static_cast<uint16_t>(static_cast<uint16_t>(row_start + cell) << shift);
        const uint8_t code = planes_[0][address];
        const uint8_t attribute = planes_[1][address];
        draw_text_cell(out, code, attribute, planes_[2][code * 32 + glyph_row], cell == cursor);
        blinking |= blink && (attribute & 0x80);
    }
    return blinking;
}

// Whether any cell of a scan line was written after the stamp since: the address groups its
// cells span, looked at once each. The scan lines of a character row ask alike, so the last answer
// holds until the next change.
bool VgaAdapter::text_cells_written(uint16_t row_start, Stamp since) {
    TextCellsWritten& last_answer = text_cells_written_;
    if (last_answer.asked_at == current_stamp() && last_answer.row_start == row_start && last_answer.since == since)
        return last_answer.written;
    const int first = static_cast<uint16_t>(row_start << address_shift_);
    const int last = first + ((text_cells_ - 1) << address_shift_);
    bool written = false;
    for (int group = first >> address_group_bits; group <= last >> address_group_bits && !written; ++group)
        written = group_stamp_[group & (address_groups - 1)] > since;
    last_answer = {current_stamp(), since, row_start, written};
    return written;
}

// Redraws the cells of a line drawn before from the same inputs that may show otherwise now;
// true if any. blinking gains the blinking cells among them.
bool VgaAdapter::render_text_changes(uint32_t* out, uint16_t row_start, int glyph_row, int cursor,
                                     const TextLineSource& since, bool& blinking) {
    if (blanked()) return false;
    const Stamp drawn_at = since.drawn_at;
    const bool glyphs_written = plane2_written_at_ > drawn_at;
    const bool blink_turned = since.blinking && since.blink_on != text_colours_blink_on_;
    const int cursor_left = since.cursor != cursor ? since.cursor : -1;
    const int cursor_entered = since.cursor != cursor ? cursor : -1;
    const int cells = text_cells_;
    const int dots = character_dots_;
    const int shift = address_shift_;
    const bool blink = (attribute_[0x10] & 0x08) != 0;
    bool drawn = false;
    for (int cell = 0; cell < cells; ++cell, out += dots) {
        const auto address = static_cast<uint16_t>(static_cast<uint16_t>(row_start + cell) << shift);
        const uint8_t code = planes_[0][address];
        const uint8_t attribute = planes_[1][address];
        const int glyph = code * 32 + glyph_row;
        const bool changed = group_stamp_[address >> address_group_bits] > drawn_at ||
                             (glyphs_written && group_stamp_[glyph >> address_group_bits] > drawn_at) ||
                             cell == cursor_left || cell == cursor_entered || (blink_turned && (attribute & 0x80));
        if (!changed) continue;
        drawn = true;
        draw_text_cell(out, code, attribute, planes_[2][glyph], cell == cursor);
        blinking |= blink && (attribute & 0x80);
    }
    return drawn;
}
