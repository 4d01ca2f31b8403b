// Picture files: 16-bit width and height, then the palette indices row after row.
#pragma once
#include <cstdint>

struct Picture {
    int16_t width = 0;
    int16_t height = 0;
    uint8_t* pixels = nullptr;  // released with release_picture
};

bool load_picture(const char* name, Picture* picture);  // false: failure, nothing held
void release_picture(Picture* picture);

// Releases the picture as the scope ends, however it ends.
struct ReleasedAtEnd {
    Picture* picture;
    ~ReleasedAtEnd() { release_picture(picture); }
};
