// Emulated time going by while the program does nothing the adapter sees (it waits for a key, or
// it has ended): the machine runs on, a frame at a time, delivering its frames to the sink.
#pragma once

// Whole frames, up to the first that begins when the seconds have passed; a stop request is acted
// on as each frame begins (stop_if_requested()), so a long wait can be ended.
void machine_run_on(double seconds);
