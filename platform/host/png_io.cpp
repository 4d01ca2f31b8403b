#include "platform/host/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <unordered_map>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp: the functions that call it hold no C++ objects, and the
// message is kept for the caller.
void on_png_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

struct Header {
    png_uint_32 width, height;
    int colour_type;
};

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
        if (png_get_bit_depth(png, info) < 8) {
            png_set_packing(png);
        }
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
    }
    return true;
}

bool read_rows(png_structp png, png_infop info, png_bytep* rows, png_colorp* colours, int* count) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_get_PLTE(png, info, colours, count);
    return true;
}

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

bool write_png(const std::string& path, int width, int height, int colour_type,
               const std::vector<uint8_t>& palette, const std::vector<const uint8_t*>& rows, PngEffort effort,
               std::string& error) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": cannot be written";
        return false;
    }
    std::vector<png_color> colours(palette.size() / 3);
    for (size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    }
    std::string png_error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_error, on_png_error, on_png_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && write_all(png, info, file.get(), width, height, colour_type, colours.data(),
                                           static_cast<int>(colours.size()), rows.data(), effort);
    png_destroy_write_struct(&png, &info);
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
    for (uint8_t index : image.pixels) {
        if (index >= entries) {
            error = path + ": pixel index " + std::to_string(index) + " has no palette entry";
            return false;
        }
    }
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
    if (channels == 3 && as_palette(width, height, pixels, indexed)) {
        return write_indexed(path, indexed, effort, error);
    }
    const size_t count = static_cast<size_t>(width) * height;
    const size_t row_bytes = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> bytes(count * channels);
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

}  // namespace

bool as_palette(int width, int height, const uint32_t* pixels, IndexedImage& image) {
    const size_t count = static_cast<size_t>(width) * height;
    std::unordered_map<uint32_t, uint8_t> entries;
    image = {width, height, std::vector<uint8_t>(count), {}};
    uint32_t last_colour = 0;
    uint8_t last_index = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t colour = pixels[i] & 0xFFFFFF;
        // Pictures come in runs of one colour: most pixels are their neighbour's.
        if (colour != last_colour || i == 0) {
            auto found = entries.find(colour);
            if (found == entries.end()) {
                if (entries.size() == 256) {
                    return false;
                }
                found = entries.emplace(colour, static_cast<uint8_t>(entries.size())).first;
                image.palette.insert(image.palette.end(), {static_cast<uint8_t>(colour >> 16),
                                                           static_cast<uint8_t>(colour >> 8),
                                                           static_cast<uint8_t>(colour)});
            }
            last_colour = colour;
            last_index = found->second;
        }
        image.pixels[i] = last_index;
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
    if (read && header.colour_type != PNG_COLOR_TYPE_PALETTE) {
        png_error = "not an indexed (palette) PNG";
        read = false;
    }
    if (read && static_cast<unsigned long long>(header.width) * header.height > (1ull << 26)) {
        png_error = "too large for a picture";
        read = false;
    }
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

bool png_write_rgba(const std::string& path, int width, int height, const uint32_t* pixels, std::string& error) {
    return write_direct(path, width, height, pixels, 4, PngEffort::small, error);
}
