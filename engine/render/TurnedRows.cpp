#include "engine/render/TurnedRows.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tt {

namespace {
// SDL scales canvas coordinates back to output pixels and cuts off the fraction; a hundredth
// of a pixel keeps a rounding error from moving an edge by a whole pixel.
constexpr float nudge = 0.01f;

// Widens [lo, hi] by where the row at height y crosses the convex quadrilateral.
void cross_quad(const std::array<Vec2, 4>& corners, float y, float& lo, float& hi) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 p = corners[i], q = corners[(i + 1) % corners.size()];
        if ((p.y <= y && q.y >= y) || (q.y <= y && p.y >= y)) {
            const float x = p.y == q.y ? p.x : p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
            lo = std::min({lo, x, p.y == q.y ? q.x : x});
            hi = std::max({hi, x, p.y == q.y ? q.x : x});
        }
    }
}

void cross_disc(Vec2 centre, float radius, float y, float& lo, float& hi) {
    const float dy = y - centre.y;
    if (std::fabs(dy) <= radius) {
        const float half = std::sqrt(radius * radius - dy * dy);
        lo = std::min(lo, centre.x - half);
        hi = std::max(hi, centre.x + half);
    }
}
}  // namespace

void turned_rows(const Affine& m, RectF rect, float radius, float pixel_scale,
                 std::vector<SDL_FRect>& rows) {
    const float s = pixel_scale;
    const auto out = [&](float x, float y) { return m.apply({x, y}) * s; };
    // The rounded box is its inner box (corners at the corner circles' centres) widened by the
    // radius: two crossing boxes and four discs, all convex, and so is their union.
    const float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    const float x0 = rect.x, x1 = rect.x + rect.w, y0 = rect.y, y1 = rect.y + rect.h;
    const std::array<Vec2, 4> wide{out(x0, y0 + r), out(x1, y0 + r), out(x1, y1 - r),
                                   out(x0, y1 - r)};
    const std::array<Vec2, 4> tall{out(x0 + r, y0), out(x1 - r, y0), out(x1 - r, y1),
                                   out(x0 + r, y1)};
    const std::array<Vec2, 4> centres{out(x0 + r, y0 + r), out(x1 - r, y0 + r), out(x1 - r, y1 - r),
                                      out(x0 + r, y1 - r)};
    const float scale =
        std::min(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
    const float radius_out = r * scale * s;
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    for (const Vec2& p : wide) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    for (const Vec2& p : centres) {
        top = std::min(top, p.y - radius_out);
        bottom = std::max(bottom, p.y + radius_out);
    }
    for (const Vec2& p : tall) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int first = static_cast<int>(std::ceil(top - 0.5f));
    const int last = static_cast<int>(std::floor(bottom - 0.5f));
    for (int row = first; row <= last; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        cross_quad(wide, y, lo, hi);
        cross_quad(tall, y, lo, hi);
        if (radius_out > 0) {
            for (const Vec2& c : centres) {
                cross_disc(c, radius_out, y, lo, hi);
            }
        }
        const int start = static_cast<int>(std::ceil(lo - 0.5f));
        const int end = static_cast<int>(std::floor(hi - 0.5f)) + 1;
        if (end > start) {
            rows.push_back({(static_cast<float>(start) + nudge) / s,
                            (static_cast<float>(row) + nudge) / s,
                            (static_cast<float>(end - start) + nudge) / s, (1.0f + nudge) / s});
        }
    }
}

}  // namespace tt
