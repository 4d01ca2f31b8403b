/*
 * Resamples, combines and measures grids of float samples. stamp_max writes into the field it is
 * given; the other functions offered to callers return a new Field. inside_distance and dilate
 * both rest on squared_distance_to, which runs distance_1d down the columns and then along the
 * rows.
 */
#include "tools/art/generator/field.h"

#include <algorithm>
#include <cmath>
#include <limits>

float Field::clamped(int x, int y) const {
    return at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
}

// Parts of src outside dst are skipped, so x and y may be negative.
void stamp_max(Field& dst, const Field& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            if (dst.inside(x + sx, y + sy)) {
                float& d = dst.at(x + sx, y + sy);
                d = std::max(d, src.at(sx, sy));
            }
        }
    }
}

Field downsample(const Field& src, int factor) {
    // Integer division drops an incomplete block: 10 columns at factor 4 give 2, and the last two
    // are never read.
    Field out(src.width / factor, src.height / factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float sum = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    sum += src.at(x * factor + dx, y * factor + dy);
                }
            }
            out.at(x, y) = sum / static_cast<float>(factor * factor);
        }
    }
    return out;
}

namespace {

// One dimension of the squared distance transform: the lower envelope of parabolas.
void distance_1d(const std::vector<double>& f, std::vector<double>& d) {
    // v lists the positions whose parabolas form the envelope, and v[k] is lowest from z[k] to z[k
    // + 1]. With f = {0, 10, 0}, the parabola at 1 is first kept from 5.5, then dropped when the
    // one at 2 meets it at -3.5; those at 0 and 2 meet at 1, and d becomes {0, 1, 0}.
    const size_t n = f.size();
    std::vector<size_t> v(n);
    std::vector<double> z(n + 1);
    size_t k = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    auto meet = [&f](size_t q, size_t p) {
        const double dq = static_cast<double>(q), dp = static_cast<double>(p);
        return ((f[q] + dq * dq) - (f[p] + dp * dp)) / (2 * dq - 2 * dp);
    };
    for (size_t q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        // A finite s is above the infinite z[0], which ends this loop before k can fall below 0.
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (size_t q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<double>(q)) {
            ++k;
        }
        const double gap = static_cast<double>(q) - static_cast<double>(v[k]);
        d[q] = gap * gap + f[v[k]];
    }
}

Field squared_distance_to(const Field& mask, bool to_low) {
    // Must be finite, as two infinities would subtract to NaN in meet. Without any target the
    // result stays near this value.
    const double far = 1e12;
    Field out(mask.width, mask.height);
    std::vector<double> f, d;
    f.resize(static_cast<size_t>(mask.height));
    d.resize(f.size());
    for (int x = 0; x < mask.width; ++x) {
        for (int y = 0; y < mask.height; ++y) {
            const bool target = to_low ? mask.at(x, y) < 0.5f : mask.at(x, y) >= 0.5f;
            f[static_cast<size_t>(y)] = target ? 0 : far;
        }
        distance_1d(f, d);
        for (int y = 0; y < mask.height; ++y) {
            out.at(x, y) = static_cast<float>(d[static_cast<size_t>(y)]);
        }
    }
    // The column results become the parabola heights here, so each squared horizontal gap is added
    // to a squared vertical one, giving the squared Euclidean distance.
    f.resize(static_cast<size_t>(mask.width));
    d.resize(f.size());
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            f[static_cast<size_t>(x)] = out.at(x, y);
        }
        distance_1d(f, d);
        for (int x = 0; x < mask.width; ++x) {
            out.at(x, y) = static_cast<float>(d[static_cast<size_t>(x)]);
        }
    }
    return out;
}

}  // namespace

// The field's border does not count as low, so a shape cut off by it has no edge there.
Field inside_distance(const Field& mask) {
    Field out = squared_distance_to(mask, true);
    for (float& v : out.values) {
        v = std::sqrt(v);
    }
    return out;
}

Field dilate(const Field& mask, float radius) {
    Field out = squared_distance_to(mask, false);
    for (float& v : out.values) {
        v = v <= radius * radius ? 1.0f : 0.0f;
    }
    return out;
}

Field blur(const Field& src, int radius) {
    Field a = src;
    Field b(src.width, src.height);
    // Rows are averaged from a into b, then columns from b into a; separate buffers keep a window
    // from reading values already averaged in that direction.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    sum += a.clamped(x + k, y);
                }
                b.at(x, y) = sum / static_cast<float>(2 * radius + 1);
            }
        }
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    sum += b.clamped(x, y + k);
                }
                a.at(x, y) = sum / static_cast<float>(2 * radius + 1);
            }
        }
    }
    return a;
}

Field shifted(const Field& src, int dx, int dy) {
    Field out(src.width, src.height);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            if (src.inside(x - dx, y - dy)) {
                out.at(x, y) = src.at(x - dx, y - dy);
            }
        }
    }
    return out;
}

Field resized(const Field& src, int width, int height) {
    Field out(width, height);
    const float step_x = static_cast<float>(src.width) / static_cast<float>(width);
    const float step_y = static_cast<float>(src.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // Working from sample centres lines up the outer edges of both grids: shrinking 4 rows to
        // 2 puts row 0 at 0.5, midway between source rows 0 and 1.
        const float sy = (static_cast<float>(y) + 0.5f) * step_y - 0.5f;
        // Enlarging 2 rows to 4 gives sy = -0.25, where a plain cast would yield 0 and a negative
        // weight ty.
        const int y0 = static_cast<int>(std::floor(sy));
        const float ty = sy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float sx = (static_cast<float>(x) + 0.5f) * step_x - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float tx = sx - static_cast<float>(x0);
            const float top = src.clamped(x0, y0) * (1 - tx) + src.clamped(x0 + 1, y0) * tx;
            const float bottom = src.clamped(x0, y0 + 1) * (1 - tx) + src.clamped(x0 + 1, y0 + 1) * tx;
            out.at(x, y) = top * (1 - ty) + bottom * ty;
        }
    }
    return out;
}
