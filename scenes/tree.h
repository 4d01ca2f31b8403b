// The tree scene: the tree fades in, the title panel bounces on the split screen and comes to rest.
//
// Needs: the show's mode (640 x 400, one page) with page 0 all colour 0: rows 0-199 of columns
// 0-319 are what the split region shows, and the title is the only thing drawn there. Split,
// window and palette are set by the scene itself.
// Leaves, for the snow scene: general_palette in the DAC, the window at (0, 200), no split, rows
// 200-399 colour 0 except rows 0-40 (the title) copied to rows 366-406 of columns 0-319, and the
// title still drawn from row 0. Returns after a retrace and a two-second sleep.
// Failure: a missing tree picture switches to text mode 3 inside wave_show and the scene goes on
// unseen; a missing title picture switches to text mode 3 and the scene returns.
#pragma once
void tree_scene();
