#pragma once

#include <SDL.h>

#include "engine/Math.hpp"

namespace tt {

// Fills upright rounded rectangles one output row at a time, each row as a rectangle, and
// merges rows that match. The software renderer (screenshots, the fallback window) fills
// rectangles many times faster than triangles, and on a graphics card they cost no more.
// Boxes, radii and widths are in output pixels.
class SpanPainter {
public:
    explicit SpanPainter(SDL_Renderer* sdl) : sdl_(sdl) {}

    // Output pixels per canvas pixel, to hand SDL canvas coordinates back.
    void set_pixel_scale(float scale) { pixel_scale_ = scale; }

    // The rounded box, shaded from `top` to `bottom`.
    void fill(RectF box, Vec2 radius, Color top, Color bottom);
    // A border of `width` along the inside of the rounded box.
    void ring(RectF box, Vec2 radius, Vec2 width, Color color);

private:
    // Consecutive rows with the same extent and colour, waiting to go out as one rectangle.
    struct Run {
        int left = 0, right = 0, top = 0, bottom = 0;
        Color color;
        bool open = false;
    };
    void add(Run& run, float left, float right, int row, Color color);
    void close(Run& run);

    SDL_Renderer* sdl_;
    float pixel_scale_ = 1.0f;
    Run runs_[2];  // left and right of a ring's hole; a fill uses the first
};

}  // namespace tt
