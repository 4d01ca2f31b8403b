// The scroller's font strip (34 glyphs) and its scroll text.
#pragma once
#include <cstdint>

extern int16_t font_glyph_width;
extern int16_t font_glyph_height;
extern uint8_t* font_glyphs;
extern char scroll_text[8192];

void load_font();         // ends the process with status 1 on failure
void release_font();
void load_scroll_text();  // ends the process with status 1 on failure
int16_t glyph_of(int16_t character);
