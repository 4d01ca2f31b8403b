// The ending: the closing picture fades in from white, holds for three seconds and fades to black.
//
// Needs only the show's one-page mode: whatever split, window, picture and palette the snow scene
// left, the scene resets itself, in this order: black palette, page cleared, split off, window
// (0, 0).
// Leaves: the DAC all black, no split, the window at (0, 0) with panning 0, and the picture centred
// in the 320 x 200 screen on an otherwise colour-0 page. Returns right after the last palette load,
// which waited for a retrace.
// Failure: the closing picture is essential: if it cannot be loaded the process ends with status 1,
// in the planar mode with the palette black.
#pragma once
void ending_scene();
