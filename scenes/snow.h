// The snow scene: the landscape rises on the split screen, snow falls and settles, and the scroller
// runs above it until the text ends or a key is waiting.
//
// Needs what the tree scene leaves and loads no palette of its own: general_palette in the DAC (its
// grey ramp 16-31 draws ground, snow and flakes), no split, the window at (0, 200), rows 200-399
// colour 0 except the title copy in rows 366-406 of columns 0-319. Rows 0-159 of columns 0-319 are
// overwritten by the landscape while the split is off and they cannot be seen.
// Leaves: the split where it stopped (40 once risen; up to 200 if a key came first), the window
// where the last raise or scroller step put it, the picture on the screen, general_palette in the
// DAC, a waiting key unread. The ending resets all of it.
// Failure: a missing font strip or scroll text ends the process with status 1 (in the loaders); a
// landscape that cannot be allocated makes the scene return at once, having drawn nothing.
#pragma once
void snow_scene();
