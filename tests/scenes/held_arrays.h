// How many arrays made with new[] are not yet deleted, in this whole test program: what a scene
// still holds after it ended, whichever way it ended.
#pragma once

long held_arrays();
