#include "engine/render/UprightPainter.hpp"

#include <algorithm>
#include <cmath>

namespace tt {

namespace {
// SDL scales canvas coordinates back to output pixels and cuts off the fraction; a hundredth
// of a pixel keeps a rounding error from moving an edge by a whole pixel.
constexpr float nudge = 0.01f;

Color shade(Color top, Color bottom, float y, int y0, int y1) {
    if (top == bottom) {
        return top;
    }
    return lerp(top, bottom, (y - static_cast<float>(y0)) / static_cast<float>(y1 - y0));
}
}  // namespace

UprightPainter::Pixels UprightPainter::snap(RectF box) {
    const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    return {at(box.x), at(box.y), at(box.x + box.w), at(box.y + box.h)};
}

int UprightPainter::corner_radius(const Pixels& box, float radius) {
    const int limit = std::min(box.x1 - box.x0, box.y1 - box.y0) / 2;
    return std::clamp(static_cast<int>(std::lround(radius)), 0, limit);
}

void UprightPainter::fill(RectF area, float radius, Color top, Color bottom) {
    const Pixels box = snap(area);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) {
        return;
    }
    const int r = corner_radius(box, radius);
    // Between the corners the bands are narrower by the radius.
    const auto band = [&](int x0, int x1) {
        return [this, x0, x1](int y0, int y1, Color color) { rect({x0, y0, x1, y1}, color); };
    };
    runs(box.y0, box.y0 + r, box, top, bottom, band(box.x0 + r, box.x1 - r));
    runs(box.y0 + r, box.y1 - r, box, top, bottom, band(box.x0, box.x1));
    runs(box.y1 - r, box.y1, box, top, bottom, band(box.x0 + r, box.x1 - r));
    corners(box, r, 0, top, bottom);
}

void UprightPainter::ring(RectF area, float radius, float width, Color color) {
    const Pixels box = snap(area);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) {
        return;
    }
    const int r = corner_radius(box, radius);
    const int limit = std::min(box.x1 - box.x0, box.y1 - box.y0) / 2;
    const int w = std::clamp(static_cast<int>(std::lround(width)), 1, std::max(limit, 1));
    // Straight edges between the corners; with square corners the sides run between the
    // top and bottom edges.
    const int side_top = r > 0 ? box.y0 + r : box.y0 + w;
    const int side_bottom = r > 0 ? box.y1 - r : box.y1 - w;
    rect({box.x0 + r, box.y0, box.x1 - r, box.y0 + w}, color);
    rect({box.x0 + r, box.y1 - w, box.x1 - r, box.y1}, color);
    rect({box.x0, side_top, box.x0 + w, side_bottom}, color);
    rect({box.x1 - w, side_top, box.x1, side_bottom}, color);
    corners(box, r, w, color, color);
}

template <class Paint>
void UprightPainter::runs(int y0, int y1, const Pixels& box, Color top, Color bottom, Paint paint) {
    if (y1 <= y0) {
        return;
    }
    if (top == bottom) {
        paint(y0, y1, top);
        return;
    }
    // Rows of one colour go out together: a gentle gradient is a few dozen pieces.
    int start = y0;
    Color current = shade(top, bottom, static_cast<float>(start) + 0.5f, box.y0, box.y1);
    for (int y = y0 + 1; y < y1; ++y) {
        const Color next = shade(top, bottom, static_cast<float>(y) + 0.5f, box.y0, box.y1);
        if (next != current) {
            paint(start, y, current);
            start = y;
            current = next;
        }
    }
    paint(start, y1, current);
}

void UprightPainter::rect(Pixels area, Color color) {
    if (area.x1 <= area.x0 || area.y1 <= area.y0 || color.a == 0) {
        return;
    }
    // Opaque rectangles need no blending, which the software renderer skips gladly.
    SDL_SetRenderDrawBlendMode(sdl_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    const float s = pixel_scale_;
    const SDL_FRect out{(static_cast<float>(area.x0) + nudge) / s,
                        (static_cast<float>(area.y0) + nudge) / s,
                        (static_cast<float>(area.x1 - area.x0) + nudge) / s,
                        (static_cast<float>(area.y1 - area.y0) + nudge) / s};
    SDL_RenderFillRectF(sdl_, &out);
}

void UprightPainter::corners(const Pixels& box, int radius, int width, Color top, Color bottom) {
    if (radius <= 0) {
        return;
    }
    SDL_Texture* texture = corners_.get(radius, width);
    if (texture == nullptr) {
        return;
    }
    for (const bool lower : {false, true}) {
        const int y0 = lower ? box.y1 - radius : box.y0;
        runs(y0, y0 + radius, box, top, bottom, [&](int first, int end, Color color) {
            corner_slice(texture, box, radius, false, lower, first, end, color);
            corner_slice(texture, box, radius, true, lower, first, end, color);
        });
    }
}

void UprightPainter::corner_slice(SDL_Texture* texture, const Pixels& box, int radius, bool right,
                                  bool lower, int y0, int y1, Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // The slice's rows in the texture: the upper quarters for the top corners, the lower ones
    // for the bottom corners.
    const int corner_top = lower ? box.y1 - radius : box.y0;
    const int source_top = (lower ? radius : 0) + (y0 - corner_top);
    const SDL_Rect source{right ? radius : 0, source_top, radius, y1 - y0};
    const int x = right ? box.x1 - radius : box.x0;
    const float s = pixel_scale_;
    const SDL_FRect out{(static_cast<float>(x) + nudge) / s, (static_cast<float>(y0) + nudge) / s,
                        (static_cast<float>(radius) + nudge) / s,
                        (static_cast<float>(y1 - y0) + nudge) / s};
    SDL_RenderCopyF(sdl_, texture, &source, &out);
}

}  // namespace tt
