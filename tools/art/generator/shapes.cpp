/*
 * Draws shapes into a field by setting covered samples to 1 and leaving the rest as they were, so
 * successive calls form a union. A sample counts as covered when its centre, half a unit in from
 * its corner, lies in the shape. fill_sparkle is built on fill_polygon, and stroke on discs drawn
 * by fill_ellipse.
 */
#include "tools/art/generator/shapes.h"

#include <algorithm>
#include <cmath>

void fill_polygon(Field& field, const std::vector<Point>& corners) {
    for (int y = 0; y < field.height; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        std::vector<float> crossings;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i];
            const Point b = corners[(i + 1) % corners.size()];
            // The half-open test counts a corner lying on the scan line once where the outline
            // passes through, which keeps crossings paired. Horizontal edges fail it, so the
            // division below never meets a zero height.
            if ((a.y <= sy) != (b.y <= sy)) {
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Crossings at 1.2 and 3.7 fill columns 1 to 3, whose centres are 1.5, 2.5 and 3.5.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int to = std::min(field.width - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
            for (int x = from; x <= to; ++x) {
                field.at(x, y) = 1.0f;
            }
        }
    }
}

void fill_ellipse(Field& field, Point centre, float radius_x, float radius_y) {
    // The box is widened by a sample against truncation and clipped to the field; the test inside
    // decides coverage.
    const int top = std::max(0, static_cast<int>(centre.y - radius_y) - 1);
    const int bottom = std::min(field.height - 1, static_cast<int>(centre.y + radius_y) + 1);
    const int left = std::max(0, static_cast<int>(centre.x - radius_x) - 1);
    const int right = std::min(field.width - 1, static_cast<int>(centre.x + radius_x) + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre.x) / radius_x;
            const float dy = (static_cast<float>(y) + 0.5f - centre.y) / radius_y;
            if (dx * dx + dy * dy <= 1.0f) {
                field.at(x, y) = 1.0f;
            }
        }
    }
}

void fill_disc(Field& field, Point centre, float radius) { fill_ellipse(field, centre, radius, radius); }

void fill_sparkle(Field& field, Point centre, float size, float waist) {
    // At a waist of 0.5 the inner corners lie on the straight lines between the tips, giving a
    // diamond; smaller values pinch the sides inwards.
    const float w = size * waist;
    fill_polygon(field, {{centre.x - size, centre.y}, {centre.x - w, centre.y - w}, {centre.x, centre.y - size},
                         {centre.x + w, centre.y - w}, {centre.x + size, centre.y}, {centre.x + w, centre.y + w},
                         {centre.x, centre.y + size}, {centre.x - w, centre.y + w}});
}

void stroke(Field& field, const std::vector<Point>& points, float width) {
    const float half = width / 2;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[i + 1];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Discs sit about half a sample apart, so a length of 3 takes 6 steps. The minimum of 1
        // avoids dividing by zero and still draws a dot when both points coincide.
        const int steps = std::max(1, static_cast<int>(length * 2));
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            fill_disc(field, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, half);
        }
    }
}
