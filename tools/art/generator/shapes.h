// Filled shapes drawn into a coverage field: each sample inside the shape becomes 1.
#pragma once
#include <vector>

#include "tools/art/generator/field.h"

struct Point {
    float x, y;
};

void fill_polygon(Field& field, const std::vector<Point>& corners);  // even-odd rule
void fill_disc(Field& field, Point centre, float radius);
void fill_ellipse(Field& field, Point centre, float radius_x, float radius_y);
// A four-pointed sparkle reaching size from its centre, its arms waist x size thick at the middle.
void fill_sparkle(Field& field, Point centre, float size, float waist);
// A stroke of the given width along the polyline through the points.
void stroke(Field& field, const std::vector<Point>& points, float width);
