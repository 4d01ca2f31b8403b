// What the program asks of the page it runs in (index.html beside this file). The page and the
// program share the browser's one thread: the program runs until it waits for the page's next
// display, and the page handles keys and clicks meanwhile.
#pragma once
#include <cstdint>

constexpr int page_no_key = -2;  // page_take_key(): nothing typed

// The newest finished frame, as bytes R, G, B, A for the canvas, for the page to draw at its next
// display; the page reads it from memory then, so it must stay until the next offer. numbered is
// false while the frame's number is not yet known (the capture's digest numbers them: before
// frame 0 only once it comes).
void page_offer_frame(const uint32_t* rgba, int width, int height, bool numbered, int64_t number, uint64_t hash);

// Returns once the page has shown its next display (requestAnimationFrame), with the newest frame
// offered drawn on the canvas. While the page is hidden the browser shows none, so the program
// waits.
void page_next_display();

// The oldest key typed in the page and not yet taken: a character 0-255 or keyboard_no_character.
int page_take_key();

// A picture for the page to save as a PNG file (the screenshot button): bytes R, G, B, A.
void page_save_picture(const uint32_t* rgba, int width, int height);

// The program has ended with this exit status; the machine runs on with its last screen.
void page_program_ended(int status);

// The show fell so far behind the page's clock that its time was tied to the clock again.
void page_pace_restarted(int restarts);
