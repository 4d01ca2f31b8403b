// Characters of an outline font file in FreeType's hinted monochrome rendering: whole dots, as a
// bitmap font needs them, not coverage.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MonoBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // columns from the pen position to the bitmap's first column
    int top = 0;   // rows from the baseline up to the bitmap's first row
    std::vector<uint8_t> dots;  // width x height, 1 for ink, row after row
    bool at(int x, int y) const { return dots[static_cast<size_t>(y) * width + x] != 0; }
};

// The bitmap less its blank rows and columns at the edges (empty when it has no ink).
MonoBitmap crop_to_ink(const MonoBitmap& bitmap);

struct FT_LibraryRec_;
struct FT_FaceRec_;

class MonoTypeface {
public:
    explicit MonoTypeface(const std::string& path);  // throws when the file is no font
    ~MonoTypeface();
    MonoTypeface(const MonoTypeface&) = delete;
    MonoTypeface& operator=(const MonoTypeface&) = delete;

    bool has(char32_t character) const;
    // The character hinted at pixel_width x pixel_height pixels per em, cropped to its ink.
    MonoBitmap render(char32_t character, int pixel_width, int pixel_height) const;

private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
};
