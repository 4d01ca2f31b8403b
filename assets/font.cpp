#include "assets/font.h"

#include <new>

#include "archive/archive.h"
#include "platform/machine/process.h"

int16_t font_glyph_width = 0;
int16_t font_glyph_height = 0;
uint8_t* font_glyphs = nullptr;
char scroll_text[scroll_text_capacity + 1] = {};

namespace {

constexpr uint16_t largest_side = 32767;
constexpr int line_feed = 10;

// The font and the text are essential to the show: without them it ends at once.
[[noreturn]] void fail(Stream* stream) {
    if (stream != nullptr) {
        stream_close(stream);
    }
    process_exit(1);
}

uint16_t read_u16(Stream* stream) {
    uint8_t bytes[2];
    if (stream_read(bytes, 1, 2, stream) != 2) {
        fail(stream);
    }
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

void load_font() {
    Stream* stream = archive_fopen(font_member, "rb");
    if (stream == nullptr) {
        fail(nullptr);
    }
    const uint16_t width = read_u16(stream);
    const uint16_t height = read_u16(stream);
    // Any width but a multiple of the slice width would have the scroller read past a glyph.
    // Glyphs without rows show nothing and escape the limit on glyph data that bounds the width:
    // the scroller would spend as long as the width says on each unseen character.
    if (width == 0 || width % font_slice_width != 0 || width > largest_side || height == 0 ||
        height > largest_side) {
        fail(stream);
    }
    const uint32_t glyph_size = static_cast<uint32_t>(width) * height;
    const uint32_t size = font_glyph_count * glyph_size;
    uint8_t* glyphs = size > font_largest_glyph_data ? nullptr : new (std::nothrow) uint8_t[size];
    if (glyphs == nullptr) {
        fail(stream);
    }
    const size_t glyph_count = font_glyph_count;
    if (stream_read(glyphs, glyph_size, glyph_count, stream) != glyph_count) {
        delete[] glyphs;
        fail(stream);
    }
    stream_close(stream);
    release_font();
    font_glyph_width = static_cast<int16_t>(width);
    font_glyph_height = static_cast<int16_t>(height);
    font_glyphs = glyphs;
}

void release_font() {
    delete[] font_glyphs;
    font_glyphs = nullptr;
}

void load_scroll_text() {
    Stream* stream = archive_fopen(scroll_text_member, "r");
    if (stream == nullptr) {
        fail(nullptr);
    }
    // A text longer than the buffer holds loses its end.
    size_t length = 0;
    for (int character = stream_getc(stream); character >= 0; character = stream_getc(stream)) {
        if (length < scroll_text_capacity) {
            scroll_text[length++] = static_cast<char>(character == line_feed ? ' ' : character);
        }
    }
    scroll_text[length] = '\0';
    stream_close(stream);
}

int16_t glyph_of(int16_t character) {
    if (character >= 'A' && character <= 'Z') {
        return static_cast<int16_t>(character - 'A');
    }
    if (character >= 'a' && character <= 'z') {
        return static_cast<int16_t>(character - 'a');
    }
    switch (character) {
        case ',': return 26;
        case '.': return 27;
        case '-': return 28;
        case '!': return 29;
        case ';': return 30;
        case '\'': return 31;
        case '"': return 32;
        default: return font_blank_glyph;
    }
}
