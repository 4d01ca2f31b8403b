/*
 * Reads and writes PNG pictures through libpng, as palette indices or as direct colours. Writing
 * passes from write_indexed() or write_direct() to write_png(), which owns the file and libpng's
 * structures, and on to write_all(), which makes the calls that may fail. Reading takes two steps,
 * read_header() and read_rows(), because the pixel buffer is sized and allocated between them. An
 * error in one of these helpers jumps back to its own setjmp and makes it return false; the
 * message ends up in the caller's error text.
 */
#include "platform/host/png_io.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// unique_ptr calls this for a non-null pointer only, so a failed fopen() leads to no fclose().
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp: the functions that call it hold no C++ objects, and the
// message is kept for the caller.
void on_png_error(png_structp png, png_const_charp message) {
    // This is the png_error string of write_png() or png_read_indexed(), given to libpng when the
    // structure was made. It must live as long as that structure does.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    // libpng does not allow an error handler to return to it.
    png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
void on_png_warning(png_structp, png_const_charp) {}

struct Header {
    png_uint_32 width, height;
    int colour_type;
};

// The jump target must be in a function that is still running, so each helper that calls libpng
// sets its own instead of relying on an earlier one.
bool read_header(png_structp png, png_infop info, std::FILE* file, Header* header) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->colour_type = png_get_color_type(png, info);
    if (header->colour_type == PNG_COLOR_TYPE_PALETTE) {
        // Indices of 1, 2 or 4 bits are spread to one byte each, so that a row takes exactly width
        // bytes, as png_read_indexed() allocates it.
        if (png_get_bit_depth(png, info) < 8) {
            png_set_packing(png);
        }
        // Asked for before png_read_update_info(), which settles the transformations for the rows
        // to come.
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
    }
    return true;
}

// Needs height row pointers with room for width bytes each. On success colours points into info,
// so it is valid only until the read structure is destroyed.
bool read_rows(png_structp png, png_infop info, png_bytep* rows, png_colorp* colours, int* count) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    // Reads on to the end of the file's chunks, so a file cut off after its pixels fails as well.
    png_read_end(png, nullptr);
    png_get_PLTE(png, info, colours, count);
    return true;
}

// Called before png_write_info(), so that the settings stand before any row is compressed. The
// fast way accepts a larger file for less work: no filtering and the lowest real compression
// level.
void set_effort(png_structp png, int colour_type, PngEffort effort) {
    if (effort == PngEffort::fast) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
        return;
    }
    // Palette indices do not predict each other: filtering them only costs.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, colour_type == PNG_COLOR_TYPE_PALETTE ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
}

bool write_all(png_structp png, png_infop info, std::FILE* file, int width, int height, int colour_type,
               const png_color* colours, int count, const uint8_t* const* rows, PngEffort effort) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    set_effort(png, colour_type, effort);
    // The header comes before the palette because libpng checks the palette's length against the
    // colour type and bit depth set here.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colour_type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, colours, count);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rows[y]);
    }
    png_write_end(png, info);
    return true;
}

// Expects what its two callers have checked: positive sizes and one row pointer for each of the
// height rows, each row holding width pixels in the layout of colour_type.
bool write_png(const std::string& path, int width, int height, int colour_type,
               const std::vector<uint8_t>& palette, const std::vector<const uint8_t*>& rows, PngEffort effort,
               std::string& error) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": cannot be written";
        return false;
    }
    // Three bytes make an entry. For direct colours the palette is empty, and write_all() sets
    // none.
    std::vector<png_color> colours(palette.size() / 3);
    for (size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    }
    std::string png_error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_error, on_png_error, on_png_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && write_all(png, info, file.get(), width, height, colour_type, colours.data(),
                                           static_cast<int>(colours.size()), rows.data(), effort);
    // Reached after a failure too, since write_all() returns false instead of jumping past it;
    // null structures are accepted.
    png_destroy_write_struct(&png, &info);
    // The flush brings out errors for bytes still in the stdio buffer, such as a full disk;
    // fclose() would meet them later, where FileCloser drops its result.
    if (!written || std::fflush(file.get()) != 0) {
        error = path + ": " + (png_error.empty() ? std::string("write failed") : png_error);
        return false;
    }
    return true;
}

bool write_indexed(const std::string& path, const IndexedImage& image, PngEffort effort, std::string& error) {
    const size_t entries = image.palette.size() / 3;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height || image.palette.size() % 3 != 0 ||
        entries == 0 || entries > 256) {
        error = path + ": inconsistent image";
        return false;
    }
    // With 2 entries, indices 0 and 1 pass and 2 is refused, as it would stand for no colour in
    // the file.
    for (uint8_t index : image.pixels) {
        if (index >= entries) {
            error = path + ": pixel index " + std::to_string(index) + " has no palette entry";
            return false;
        }
    }
    // The rows point into image.pixels without a copy, so the image must stay unchanged until
    // write_png() returns.
    std::vector<const uint8_t*> rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(image.pixels.data() + static_cast<size_t>(y) * image.width);
    }
    return write_png(path, image.width, image.height, PNG_COLOR_TYPE_PALETTE, image.palette, rows, effort, error);
}

// 0x00RRGGBB or 0xAARRGGBB pixels as PNG's bytes: red, green, blue, and alpha with 4 channels.
bool write_direct(const std::string& path, int width, int height, const uint32_t* pixels, int channels,
                  PngEffort effort, std::string& error) {
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        error = path + ": inconsistent image";
        return false;
    }
    IndexedImage indexed;
    // At most 256 colours fit a palette, which takes one byte a pixel instead of three and loses
    // nothing. With 4 channels this is not tried, because as_palette() ignores the alpha byte.
    if (channels == 3 && as_palette(width, height, pixels, indexed)) {
        return write_indexed(path, indexed, effort, error);
    }
    const size_t count = static_cast<size_t>(width) * height;
    const size_t row_bytes = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> bytes(count * channels);
    // Shifts instead of a memory copy make the byte order the same on every machine: 0x80FF4000
    // gives FF 40 00, then 80 when there are 4 channels.
    for (size_t i = 0; i < count; ++i) {
        uint8_t* pixel = bytes.data() + i * channels;
        pixel[0] = static_cast<uint8_t>(pixels[i] >> 16);
        pixel[1] = static_cast<uint8_t>(pixels[i] >> 8);
        pixel[2] = static_cast<uint8_t>(pixels[i]);
        if (channels == 4) {
            pixel[3] = static_cast<uint8_t>(pixels[i] >> 24);
        }
    }
    std::vector<const uint8_t*> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(bytes.data() + static_cast<size_t>(y) * row_bytes);
    }
    return write_png(path, width, height, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, {}, rows,
                     effort, error);
}

// The entries found so far by colour: an open-addressed table of twice as many slots as a palette
// has entries, so that a colour is found in a probe or two (every PNG and video frame goes through).
class PaletteEntries {
public:
    // The colour's entry, made the next one when it is new; -1 when the palette is full.
    int find_or_add(uint32_t colour) {
        // The product's top 9 bits choose one of 512 slots, and a clash moves on to the next slot,
        // wrapping at the end. At most 256 slots are ever filled, so the search meets the colour
        // or a free slot. Colours must have a zero top byte: 0xFFFFFFFF + 1 would be 0, the mark
        // of a free slot.
        for (unsigned slot = (colour * 0x9E3779B1u) >> (32 - slot_bits);; slot = (slot + 1) & (slots - 1)) {
            if (slot_colour_[slot] == colour + 1) return slot_entry_[slot];
            if (slot_colour_[slot] == 0) {
                // Checked only at a free slot, so that the colours already known are still found
                // when the palette is full.
                if (count_ == 256) return -1;
                slot_colour_[slot] = colour + 1;
                slot_entry_[slot] = static_cast<uint8_t>(count_);
                colours_[count_] = colour;
                return count_++;
            }
        }
    }
    int count() const { return count_; }
    uint32_t colour(int entry) const { return colours_[entry]; }

private:
    static constexpr int slot_bits = 9;
    static constexpr unsigned slots = 1u << slot_bits;
    uint32_t slot_colour_[slots] = {};  // the colour + 1, 0 for a free slot
    // Left unset at first: an entry is read only where slot_colour_ shows the slot as taken.
    uint8_t slot_entry_[slots];
    uint32_t colours_[256];
    int count_ = 0;
};

}  // namespace

// Gives each colour the next index in order of first appearance, ignoring the top byte. At the
// 257th colour it returns false, with image holding its size but neither pixels nor palette.
bool as_palette(int width, int height, const uint32_t* pixels, IndexedImage& image) {
    const size_t count = static_cast<size_t>(width) * height;
    image = {width, height, {}, {}};
    // Must come before pixels[0] is read below.
    if (count == 0) {
        return true;
    }
    PaletteEntries entries;
    std::vector<uint8_t> indices(count);
    uint8_t* const out = indices.data();
    uint32_t last_colour = pixels[0] & 0xFFFFFF;
    int last_entry = entries.find_or_add(last_colour);
    // Pictures come in runs of one colour: most pixels are their neighbour's, taken four at once.
    constexpr uint64_t colour_bits = 0x00FFFFFF00FFFFFFull;
    size_t i = 0;
    while (i < count) {
        // Both patterns repeat one value, so byte order does not matter: colour 0x123456 gives
        // 0x0012345600123456, and entry 5 gives 0x05050505, four indices in one store.
        const uint64_t two_of_it = static_cast<uint64_t>(last_colour) << 32 | last_colour;
        const uint32_t four_entries = static_cast<uint32_t>(last_entry) * 0x01010101u;
        for (; i + 4 <= count; i += 4) {
            uint64_t pairs[2];
            std::memcpy(pairs, pixels + i, sizeof pairs);
            // The exclusive or leaves bits where a pixel differs from the run's colour, and the
            // mask drops the top bytes. One differing pixel sends the whole group to the loop
            // below.
            if ((((pairs[0] ^ two_of_it) | (pairs[1] ^ two_of_it)) & colour_bits) != 0) break;
            std::memcpy(out + i, &four_entries, sizeof four_entries);
        }
        // Takes up to four pixels singly, then the quick loop is tried again with the colour
        // reached. It also takes the tail: of 10 equal pixels, 8 go by fours and 2 here.
        for (const size_t end = std::min(count, i + 4); i < end; ++i) {
            const uint32_t colour = pixels[i] & 0xFFFFFF;
            if (colour != last_colour) {
                last_entry = entries.find_or_add(colour);
                if (last_entry < 0) {
                    return false;
                }
                last_colour = colour;
            }
            out[i] = static_cast<uint8_t>(last_entry);
        }
    }
    image.pixels = std::move(indices);
    for (int entry = 0; entry < entries.count(); ++entry) {
        const uint32_t colour = entries.colour(entry);
        image.palette.insert(image.palette.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                                   static_cast<uint8_t>(colour)});
    }
    return true;
}

bool png_read_indexed(const std::string& path, IndexedImage& image, std::string& error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": cannot be opened";
        return false;
    }
    std::string png_error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &png_error, on_png_error, on_png_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Header header{};
    bool read = info && read_header(png, info, file.get(), &header);
    // The checks here put their own text in png_error, so that the one exit at the end reports
    // them like libpng's errors.
    if (read && header.colour_type != PNG_COLOR_TYPE_PALETTE) {
        png_error = "not an indexed (palette) PNG";
        read = false;
    }
    // Checked before the buffer is allocated, as the size is only the header's claim. The limit is
    // 67108864 pixels, for instance 8192 x 8192; the product is taken in 64 bits so that it cannot
    // wrap.
    if (read && static_cast<unsigned long long>(header.width) * header.height > (1ull << 26)) {
        png_error = "too large for a picture";
        read = false;
    }
    // These vectors live here and not in read_rows(), so that a jump out of libpng skips no
    // destructor.
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    png_colorp colours = nullptr;
    int count = 0;
    if (read) {
        pixels.resize(static_cast<size_t>(header.width) * header.height);
        for (png_uint_32 y = 0; y < header.height; ++y) {
            rows.push_back(pixels.data() + static_cast<size_t>(y) * header.width);
        }
        read = read_rows(png, info, rows.data(), &colours, &count);
    }
    // image is touched only once everything has been read, so a failed read leaves it as it was.
    // The palette is copied before the structure that holds colours is destroyed.
    if (read) {
        image.width = static_cast<int>(header.width);
        image.height = static_cast<int>(header.height);
        image.pixels = std::move(pixels);
        image.palette.clear();
        for (int i = 0; i < count; ++i) {
            image.palette.insert(image.palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        error = path + ": " + (png_error.empty() ? std::string("out of memory") : png_error);
    }
    return read;
}

bool png_write_indexed(const std::string& path, const IndexedImage& image, std::string& error) {
    return write_indexed(path, image, PngEffort::small, error);
}

bool png_write_rgb(const std::string& path, int width, int height, const uint32_t* pixels, std::string& error,
                   PngEffort effort) {
    return write_direct(path, width, height, pixels, 3, effort, error);
}

// Stays in direct colours however few there are, so each pixel keeps its alpha.
bool png_write_rgba(const std::string& path, int width, int height, const uint32_t* pixels, std::string& error) {
    return write_direct(path, width, height, pixels, 4, PngEffort::small, error);
}
