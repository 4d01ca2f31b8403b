// The keyboard pump of the web program: the keys typed in the page go into the BIOS key buffer.
// Input never ends in a page; while the program waits for a key the machine runs on a frame at a
// time, as a PC does (the cursor blinks), and each frame gives the page a display of its own
// (browser_screen.h) in which the key can come.
#pragma once

bool page_keys_pump(bool wait);  // a KeyboardPump (keyboard.h)
