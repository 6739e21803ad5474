#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace tt {

// The pixel rows that a turned rounded box of one colour covers, as rectangles one output pixel
// high. The software renderer fills a list of rectangles in one call far faster than it fills
// triangles (it blends each triangle through a surface of its bounding box), so large turned
// boxes of one colour (the spinning rays behind a title) are drawn this way.
//
// `m` maps the box's frame to the canvas, `pixel_scale` the canvas to output pixels; the corner
// radius is in the box's frame. The rectangles are appended to `rows` in canvas coordinates; a
// pixel belongs to the box when its centre does.
void turned_rows(const Affine& m, RectF rect, float radius, float pixel_scale,
                 std::vector<SDL_FRect>& rows);

}  // namespace tt
