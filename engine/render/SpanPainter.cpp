/*
 * Cuts a rounded box into pixel rows and sends them to SDL as plain rectangles. fill() and ring()
 * work out each row's extent at its centre and pass it to add(), which lengthens the open run if
 * the row continues it, and otherwise has close() draw that run and starts another. Both finish by
 * closing the runs they used, so nothing waits between calls.
 */
#include "engine/render/SpanPainter.hpp"

#include <algorithm>
#include <cmath>

namespace tt {

namespace {
// The first pixel whose centre lies at or after `edge`.
int first_pixel(float edge) {
    // An edge at 10.5 gives pixel 10, one at 10.6 gives 11. Starts and ends are rounded alike, so
    // boxes sharing an edge neither overlap nor leave a gap.
    return static_cast<int>(std::ceil(edge - 0.5f));
}

// Where the rounded box covers the row whose centre is at `y`; false when it misses it.
bool row_extent(RectF box, Vec2 radius, float y, float& left, float& right) {
    if (y < box.y || y >= box.y + box.h || box.w <= 0) {
        return false;
    }
    float inset = 0.0f;
    // How deep the row lies in the top or bottom corners; negative between them. With a radius of
    // 10, a row 4 below the top is 6 deep: t is 0.6, the root 0.8, and the row starts 2 in from
    // the side.
    const float into_top = box.y + radius.y - y;
    const float into_bottom = y - (box.y + box.h - radius.y);
    const float into = std::max(into_top, into_bottom);
    if (into > 0 && radius.y > 0) {
        const float t = std::min(into / radius.y, 1.0f);
        inset = radius.x * (1.0f - std::sqrt(1.0f - t * t));
    }
    left = box.x + inset;
    right = box.x + box.w - inset;
    return right > left;
}

Vec2 clamp_radius(RectF box, Vec2 radius) {
    return {std::clamp(radius.x, 0.0f, box.w / 2), std::clamp(radius.y, 0.0f, box.h / 2)};
}
}  // namespace

void SpanPainter::fill(RectF box, Vec2 radius, Color top, Color bottom) {
    radius = clamp_radius(box, radius);
    const int first = first_pixel(box.y), end = first_pixel(box.y + box.h);
    for (int row = first; row < end; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        float left = 0, right = 0;
        if (row_extent(box, radius, y, left, right)) {
            const Color color = top == bottom ? top : lerp(top, bottom, (y - box.y) / box.h);
            add(runs_[0], left, right, row, color);
        }
    }
    close(runs_[0]);
}

void SpanPainter::ring(RectF box, Vec2 radius, Vec2 width, Color color) {
    radius = clamp_radius(box, radius);
    // A border wider than half the box leaves a hole of no size; row_extent then misses it and the
    // rows are filled whole.
    width = {std::min(width.x, box.w / 2), std::min(width.y, box.h / 2)};
    const RectF hole{box.x + width.x, box.y + width.y, box.w - 2 * width.x, box.h - 2 * width.y};
    // Taking the border off the radius keeps both curves around the same centre; a border wider
    // than the radius gives the hole square corners.
    const Vec2 hole_radius{std::max(radius.x - width.x, 0.0f), std::max(radius.y - width.y, 0.0f)};
    const int first = first_pixel(box.y), end = first_pixel(box.y + box.h);
    for (int row = first; row < end; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        float left = 0, right = 0, hole_left = 0, hole_right = 0;
        if (!row_extent(box, radius, y, left, right)) {
            continue;
        }
        if (row_extent(hole, hole_radius, y, hole_left, hole_right)) {
            add(runs_[0], left, hole_left, row, color);
            add(runs_[1], hole_right, right, row, color);
        } else {
            add(runs_[0], left, right, row, color);
        }
    }
    close(runs_[0]);
    close(runs_[1]);
}

void SpanPainter::add(Run& run, float left_edge, float right_edge, int row, Color color) {
    const int left = first_pixel(left_edge), right = first_pixel(right_edge);
    if (right <= left) {
        return;
    }
    // `bottom` is exclusive, so it equals `row` only when the run ended on the row just above.
    if (run.open && run.left == left && run.right == right && run.bottom == row &&
        run.color == color) {
        run.bottom = row + 1;
        return;
    }
    close(run);
    run = {left, right, row, row + 1, color, true};
}

void SpanPainter::close(Run& run) {
    if (!run.open) {
        return;
    }
    run.open = false;
    // Opaque rows need no blending, which the software renderer skips gladly.
    SDL_SetRenderDrawBlendMode(sdl_, run.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, run.color.r, run.color.g, run.color.b, run.color.a);
    // SDL scales canvas coordinates back to output pixels and cuts off the fraction; a hundredth
    // of a pixel keeps a rounding error from moving an edge by a whole pixel.
    constexpr float nudge = 0.01f;
    const float s = pixel_scale_;
    const SDL_FRect rect{(static_cast<float>(run.left) + nudge) / s,
                         (static_cast<float>(run.top) + nudge) / s,
                         (static_cast<float>(run.right - run.left) + nudge) / s,
                         (static_cast<float>(run.bottom - run.top) + nudge) / s};
    SDL_RenderFillRectF(sdl_, &rect);
}

}  // namespace tt
