#include "assets/picture.h"

#include <new>

#include "archive/archive.h"

namespace {

// Every loaded asset is one allocation of at most 65535 bytes; the scenes take the sizes as signed.
constexpr uint32_t largest_picture_bytes = 65535;
constexpr uint16_t largest_side = 32767;

bool read_u16(Stream* stream, uint16_t* value) {
    uint8_t bytes[2];
    if (stream_read(bytes, 1, 2, stream) != 2) {
        return false;
    }
    *value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

}  // namespace

bool load_picture(const char* name, Picture* picture) {
    Stream* stream = archive_fopen(name, "rb");
    if (stream == nullptr) {
        return false;
    }
    uint16_t width = 0;
    uint16_t height = 0;
    if (!read_u16(stream, &width) || !read_u16(stream, &height) || width > largest_side ||
        height > largest_side) {
        stream_close(stream);
        return false;
    }
    const uint32_t size = static_cast<uint32_t>(width) * height;
    uint8_t* pixels = size > largest_picture_bytes ? nullptr : new (std::nothrow) uint8_t[size];
    if (pixels == nullptr) {
        stream_close(stream);
        return false;
    }
    // A member that ends before its pixels do is refused rather than shown half undefined.
    const bool complete = size == 0 || stream_read(pixels, width, height, stream) == height;
    stream_close(stream);
    if (!complete) {
        delete[] pixels;
        return false;
    }
    picture->width = static_cast<int16_t>(width);
    picture->height = static_cast<int16_t>(height);
    picture->pixels = pixels;
    return true;
}

void release_picture(Picture* picture) {
    delete[] picture->pixels;
    picture->pixels = nullptr;
    picture->width = 0;
    picture->height = 0;
}
