// Registers, DAC and the CPU memory path of the adapter model.
#include "platform/machine/vga_adapter.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/machine/dac_level.h"
#include "platform/machine/default_palette.h"
#include "platform/machine/frame_sink.h"
#include "platform/machine/mode_registers.h"

VgaAdapter vga_adapter;

void VgaAdapter::reset() {
    FrameSink* const sink = sink_;
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    set_sink(sink);
    forget_drawn_lines();
    pel_mask_ = 0xFF;
    load_register_set(text_mode_registers);
    std::memcpy(dac_, default_palette().data(), sizeof(dac_));
    refresh_all_colours();
}

// No line drawn so far, nothing found of them, is taken for what the next frame shows.
void VgaAdapter::forget_drawn_lines() {
    for (LineSource& source : line_source_) source.registers_at = no_stamp;
    for (TextLineSource& source : text_line_source_) source.display_at = no_stamp;
    text_colours_at_ = no_stamp;
    text_cells_written_.asked_at = no_stamp;
    frame_delivered_.next_sequence = UINT64_MAX;
    frame_repeats_ = false;
    colours_changed_.palette_at = no_stamp;
}

void VgaAdapter::renumber_stamps() {
    stamp_ = 0;
    other_stamps_ = 0;
    display_stamp_ = registers_stamp_ = palette_stamp_ = plane2_written_at_ = 0;
    std::fill(std::begin(colour_stamp_), std::end(colour_stamp_), 0);
    std::fill(std::begin(group_stamp_), std::end(group_stamp_), 0);
    std::fill(std::begin(address_stamp_), std::end(address_stamp_), 0);
    for (LineSource& source : line_source_) source.drawn_at = source.other_stamps_at = 0;
    for (TextLineSource& source : text_line_source_) source.drawn_at = 0;
    forget_drawn_lines();
}

void VgaAdapter::take_stamps_for_test(uint32_t count) {
    const uint64_t taken = std::min<uint64_t>(count, last_stamp - std::min<uint64_t>(stamp_, last_stamp));
    stamp_ += taken;
    other_stamps_ += taken;
}

// A frame goes to a sink only when it began with that sink: the lines drawn so far are not its.
void VgaAdapter::set_sink(FrameSink* sink) {
    sink_ = sink;
    keep_lines_ = sink && sink->wants_scan_lines();
    text_frames_ = sink && sink->wants_text_frames();
    rows_wanted_ = sink && sink->wants_rows();
    frame_open_ = false;
    display_changed();
}

void VgaAdapter::load_register_set(const VgaRegisterSet& registers) {
    display_changed();
    const bool was_graphics = graphics_mode();
    misc_output_ = registers.misc_output;
    std::memcpy(sequencer_, registers.sequencer, sizeof(sequencer_));
    std::memcpy(crtc_, registers.crtc, sizeof(crtc_));
    std::memcpy(graphics_, registers.graphics, sizeof(graphics_));
    std::memcpy(attribute_, registers.attribute, sizeof(attribute_));
    attribute_index_ = 0x20;
    attribute_data_next_ = false;
    refresh_memory_path();
    refresh_geometry();
    mode_changed(was_graphics);
}

void VgaAdapter::clear_planes() {
    display_changed();
    std::memset(planes_, 0, sizeof(planes_));
}

void VgaAdapter::refresh_memory_path() {
    map_mask_ = sequencer_[2] & 0x0F;
    chain4_ = (sequencer_[4] & 0x08) != 0;
    odd_even_write_ = !chain4_ && !(sequencer_[4] & 0x04);
    odd_even_read_ = !chain4_ && (graphics_[5] & 0x10);
    read_map_ = graphics_[4] & 0x03;
    bit_mask_ = graphics_[8];
    refresh_sole_write_plane();
    constexpr uint32_t window_bases[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
    const int map = (graphics_[6] >> 2) & 0x03;
    window_base_ = window_bases[map];
    window_size_ = map < 2 ? 0x10000 : 0x8000;
    const bool graphics_at_a000 = window_base_ == 0xA0000 && graphics_mode();
    a000_write_path_ = !graphics_at_a000 || odd_even_write_ ? WindowPath::decoded
                       : chain4_                            ? WindowPath::chained
                                                            : WindowPath::planar;
    a000_read_path_ = !graphics_at_a000 || odd_even_read_ ? WindowPath::decoded
                      : chain4_                           ? WindowPath::chained
                                                          : WindowPath::planar;
}

uint8_t VgaAdapter::host_read(uint32_t address) {
    const uint32_t offset = address - window_base_;
    if (offset >= window_size_) return 0xFF;  // nothing answers
    const auto plane_offset = static_cast<uint16_t>(offset);
    if (chain4_) return read_chained(plane_offset);
    if (odd_even_read_) return read_odd_even(plane_offset);
    return read_planar(plane_offset);
}

void VgaAdapter::host_write(uint32_t address, uint8_t value) {
    const uint32_t offset = address - window_base_;
    if (offset >= window_size_) return;
    const auto plane_offset = static_cast<uint16_t>(offset);
    if (chain4_) {
        write_chained(plane_offset, value);
    } else if (odd_even_write_) {
        write_odd_even(plane_offset, value);
    } else {
        write_planar(plane_offset, value);
    }
    if (map_mask_ & 0x04) plane2_written_at_ = current_stamp();
}

void VgaAdapter::write_odd_even(uint16_t offset, uint8_t value) {
    stamp_write(offset & 0xFFFE);
    write_planes(offset & 0xFFFE, map_mask_ & ((offset & 1) ? 0x0A : 0x05), value);
}

void VgaAdapter::write_sequencer(uint8_t value) {
    if (sequencer_index_ >= sizeof(sequencer_)) return;
    const bool clocking = sequencer_index_ == 1;
    if (clocking && sequencer_[1] != value) display_changed();
    sequencer_[sequencer_index_] = value;
    refresh_memory_path();
    if (clocking) refresh_geometry();
}

void VgaAdapter::write_graphics(uint8_t value) {
    if (graphics_index_ >= sizeof(graphics_)) return;
    const bool was_graphics = graphics_mode();
    // Of Miscellaneous, scan-out reads only the graphics bit: a move of the memory map, as a font
    // load makes, draws nothing anew.
    if (graphics_index_ == 6 && ((graphics_[6] ^ value) & 0x01)) display_changed();
    graphics_[graphics_index_] = value;
    refresh_memory_path();
    if (graphics_index_ == 6) mode_changed(was_graphics);
}

void VgaAdapter::write_crtc(uint8_t value) {
    if (crtc_index_ >= sizeof(crtc_)) return;
    // Vertical Retrace End bit 7 protects registers 0 to 7, all but the Line Compare bit of Overflow.
    if (crtc_index_ <= 0x07 && (crtc_[0x11] & 0x80)) {
        if (crtc_index_ != 0x07) return;
        value = static_cast<uint8_t>((crtc_[0x07] & ~0x10) | (value & 0x10));
    }
    // Start address, Offset and Line Compare act through each line's address, and the cursor
    // through the cell each text line shows it in: scan-out compares these for itself, and a change
    // of them only takes a stamp (no frame repeats the one before across it).
    const uint8_t index = crtc_index_;
    const bool through_address = index == 0x0C || index == 0x0D || index == 0x13 || index == 0x18;
    const bool through_cursor = index == 0x0A || index == 0x0B || index == 0x0E || index == 0x0F;
    if (crtc_[index] != value) {
        if (through_address || through_cursor) {
            next_other_stamp();
        } else {
            display_changed();
        }
    }
    crtc_[crtc_index_] = value;
    refresh_geometry();
}

void VgaAdapter::write_attribute(uint8_t value) {
    if (!attribute_data_next_) {
        if ((attribute_index_ ^ value) & 0x20) display_changed();
        attribute_index_ = value & 0x3F;
        attribute_data_next_ = true;
        return;
    }
    attribute_data_next_ = false;
    const uint8_t index = attribute_index_ & 0x1F;
    if (index >= sizeof(attribute_)) return;
    // The panning acts through the value latched for each frame, which scan-out compares itself; a
    // change only takes a stamp.
    if (attribute_[index] != value) {
        if (index == 0x13) {
            next_other_stamp();
        } else {
            display_changed();
        }
    }
    attribute_[index] = value;
}

void VgaAdapter::write_misc_output(uint8_t value) {
    if (misc_output_ != value) display_changed();
    misc_output_ = value;
    refresh_geometry();
}

void VgaAdapter::write_dac_index(bool read, uint8_t value) {
    if (read) {
        dac_read_index_ = value;
        dac_read_component_ = 0;
    } else {
        dac_write_index_ = value;
        dac_write_component_ = 0;
    }
    dac_reading_ = read;
}

// The three components of an entry are taken together once the third has arrived.
void VgaAdapter::write_dac_data(uint8_t value) {
    dac_pending_[dac_write_component_] = value & 0x3F;
    if (++dac_write_component_ < 3) return;
    dac_write_component_ = 0;
    if (std::memcmp(dac_[dac_write_index_], dac_pending_, 3) != 0) {
        std::memcpy(dac_[dac_write_index_], dac_pending_, 3);
        refresh_colour(dac_write_index_);
    }
    dac_write_index_ = static_cast<uint8_t>(dac_write_index_ + 1);
}

uint8_t VgaAdapter::read_dac_data() {
    const uint8_t value = dac_[dac_read_index_][dac_read_component_];
    if (++dac_read_component_ == 3) {
        dac_read_component_ = 0;
        dac_read_index_ = static_cast<uint8_t>(dac_read_index_ + 1);
    }
    return value;
}

void VgaAdapter::write_pel_mask(uint8_t value) {
    if (pel_mask_ != value) display_changed();
    pel_mask_ = value;
    refresh_all_colours();
}

// Through a PEL mask an entry is the colour of several pixel values: then it changes them all.
void VgaAdapter::refresh_colour(int entry) {
    if (pel_mask_ != 0xFF) {
        display_changed();
        refresh_all_colours();
        return;
    }
    colour_changed(entry);
    colour_[entry] = dac_entry_rgb(dac_[entry]);
}

void VgaAdapter::refresh_all_colours() {
    for (int value = 0; value < 256; ++value) {
        colour_[value] = dac_entry_rgb(dac_[value & pel_mask_]);
    }
}

// The frame in progress is of the other kind now; a sink without text frames sees the display go.
void VgaAdapter::mode_changed(bool was_graphics) {
    if (was_graphics == graphics_mode()) return;
    frame_open_ = false;
    if (was_graphics && sink_ && !text_frames_) sink_->display_off();
}

void VgaAdapter::write_port(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x3C2: write_misc_output(value); break;
    case 0x3C6: write_pel_mask(value); break;
    case 0x3C7: write_dac_index(true, value); break;
    case 0x3C8: write_dac_index(false, value); break;
    default: break;  // ports of other devices, and read-only ones
    }
}

uint8_t VgaAdapter::read_port(uint16_t port) {
    switch (port) {
    case 0x3C0: return attribute_index_;
    case 0x3C1: return (attribute_index_ & 0x1F) < sizeof(attribute_) ? attribute_[attribute_index_ & 0x1F] : 0;
    case 0x3C4: return sequencer_index_;
    case 0x3C5: return sequencer_index_ < sizeof(sequencer_) ? sequencer_[sequencer_index_] : 0;
    case 0x3C6: return pel_mask_;
    case 0x3C7: return dac_reading_ ? 0x03 : 0x00;
    case 0x3C8: return dac_write_index_;
    case 0x3C9: return read_dac_data();
    case 0x3CC: return misc_output_;
    case 0x3CE: return graphics_index_;
    case 0x3CF: return graphics_index_ < sizeof(graphics_) ? graphics_[graphics_index_] : 0;
    case 0x3D4: return crtc_index_;
    case 0x3D5: return crtc_index_ < sizeof(crtc_) ? crtc_[crtc_index_] : 0;
    default: return 0xFF;  // nothing answers
    }
}

const uint8_t* VgaAdapter::plane(int index) const { return planes_[index & 3]; }
uint8_t VgaAdapter::latch(int index) const { return latch_[index & 3]; }
uint8_t VgaAdapter::sequencer(int index) const { return sequencer_[index]; }
uint8_t VgaAdapter::graphics(int index) const { return graphics_[index]; }
uint8_t VgaAdapter::crtc(int index) const { return crtc_[index]; }
uint8_t VgaAdapter::attribute(int index) const { return attribute_[index]; }
uint8_t VgaAdapter::misc_output() const { return misc_output_; }
const uint8_t* VgaAdapter::dac_entry(int index) const { return dac_[index & 0xFF]; }
bool VgaAdapter::graphics_mode() const { return (graphics_[6] & 0x01) != 0; }
