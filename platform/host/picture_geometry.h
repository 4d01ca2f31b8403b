// Where and how large the adapter's picture is drawn: aspect, boxing and integer prescaling.
#pragma once

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of the given shape (width / height) centred in an area: the rest of
// the area is the letterbox (above and below) or the pillarbox (left and right).
PixelRect fit_aspect(int area_width, int area_height, double aspect);

// Size of a picture width pixels wide shown at scale times its width with its display aspect:
// 320 pixels at aspect 4:3 and scale 4 give 1280 x 960.
PixelRect aspect_correct_size(int width, double aspect, int scale);

// The integer multiple a picture is enlarged to, sharp, before it is smoothed to its final size:
// the smallest multiple that reaches the final size, so the smoothing only ever shrinks.
int prescale_factor(int source, int target);

// The largest multiple of the aspect-correct picture that sits comfortably inside the usable
// screen area (with room for window decorations); at least 1.
int comfortable_window_scale(int width, double aspect, int screen_width, int screen_height);

// The largest multiple of the aspect-correct picture that an area holds whole; at least 1.
int largest_scale_within(int width, double aspect, int area_width, int area_height);

// The aspect-correct picture at the largest whole multiple that the area holds (320 x 240 steps
// for 320 pixels at 4:3), centred in it; where not even one step fits, fit_aspect's rectangle.
PixelRect fit_whole_multiple(int area_width, int area_height, int width, double aspect);
