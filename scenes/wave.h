// The wavy picture reveal.
//
// Needs: the show's mode with its 640-pixel virtual width, drawn into the active page; the window
// placed by the caller (the picture is centred in the 640 pixels, so a window at x = 160 shows it
// centred); the picture's rows at colour 0, since nothing is erased between frames and each row's
// blank margins cover where it was. The DAC may hold anything: the first frame loads the palette.
// Leaves: the last frame in video memory (a fade-out leaves the waved picture there for the caller
// to clear); in the DAC the exact palette after a fade-in, all black after a fade-out; window and
// split as they were. Returns just after the start of a vertical retrace.
// Failure: a picture that cannot be loaded, or has no rows or more than 320, switches to text mode
// 3 and returns without drawing. Nothing sets the mode up again: the show goes on unseen.
#pragma once
#include <cstdint>

// table[i] := sin(i × s) × amplitude truncated toward zero, for i = 0 to count − 1 (count ≥ 1),
// with s = 2π / count rounded to a float.
void make_wave(int16_t* table, int16_t count, int16_t amplitude);

// step −1 fades in (101 frames), +1 fades out (100 frames); the loop ends only when the wave factor
// lands exactly on its end, so other steps are not for use. palette: 768 bytes, faded through
// work_palette. top: the virtual row of the picture's first row, 0 to centre it on a 200-row
// screen; rows past 399 land in the plane memory after the page.
void wave_show(const char* name, int16_t step, const uint8_t* palette, int16_t top);
