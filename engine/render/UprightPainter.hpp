#pragma once

#include <SDL.h>

#include "engine/Math.hpp"
#include "engine/render/CornerCache.hpp"

namespace tt {

// Fills upright rounded rectangles: the corners are quarters of a soft-edged disc texture and
// the rest are rectangles, one per band of rows that share a colour. The software renderer
// (screenshots, the fallback window) fills rectangles many times faster than triangles, and on
// a graphics card they cost no more. Boxes, radii and widths are in output pixels; the box is
// snapped to whole pixels so that neighbouring pieces meet without seams.
class UprightPainter {
public:
    explicit UprightPainter(SDL_Renderer* sdl) : sdl_(sdl), corners_(sdl) {}

    // Output pixels per canvas pixel, to hand SDL canvas coordinates back.
    void set_pixel_scale(float scale) { pixel_scale_ = scale; }

    // The rounded box, shaded from `top` to `bottom`.
    void fill(RectF box, float radius, Color top, Color bottom);
    // A border of `width` along the inside of the rounded box.
    void ring(RectF box, float radius, float width, Color color);

private:
    struct Pixels {
        int x0, y0, x1, y1;
    };
    static Pixels snap(RectF box);
    static int corner_radius(const Pixels& box, float radius);
    // Calls paint(first_row, end_row, color) for each run of rows of `box`, between y0 and y1,
    // that share one colour of the gradient from top to bottom.
    template <class Paint>
    static void runs(int y0, int y1, const Pixels& box, Color top, Color bottom, Paint paint);
    void rect(Pixels area, Color color);
    // The four quarters of the disc or ring texture in the corners of the box, shaded as the
    // rows they stand on.
    void corners(const Pixels& box, int radius, int width, Color top, Color bottom);
    void corner_slice(SDL_Texture* texture, const Pixels& box, int radius, bool right, bool lower,
                      int y0, int y1, Color color);

    SDL_Renderer* sdl_;
    CornerCache corners_;
    float pixel_scale_ = 1.0f;
};

}  // namespace tt
