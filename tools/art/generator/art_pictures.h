// The show's pictures and font strip, drawn as palette indices (their palettes are the show's).
#pragma once
#include "platform/host/png_io.h"

IndexedImage draw_logo();
IndexedImage draw_presents();
IndexedImage draw_tree();
IndexedImage draw_title();
IndexedImage draw_ending();
IndexedImage draw_font_strip();
