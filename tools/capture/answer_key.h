// The answer at the program's prompt, typed a chosen emulated time after the program begins to
// wait for it. Until then the machine runs on as a PC does at a prompt: the beam goes on, the
// cursor blinks, and the frames are recorded.
#pragma once

// Installs the keyboard pump that types key seconds after the first wait for a key. Before that
// wait nothing is typed; after the answer no key can come any more (keyboard.h).
void answer_key_install(int key, double seconds);
