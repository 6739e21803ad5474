#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>

#include "engine/core/Math.hpp"

namespace tt {

// A panel's look at one size, in output pixels: a rounded box shaded from `top` to `bottom`, with
// an optional border along its inside. It is what a panel texture is made from and found by.
struct PanelLook {
    int width = 0;
    int height = 0;
    int radius = 0;        // already limited to half the shorter side
    int border_width = 0;  // 0: no border
    Color top;
    Color bottom;
    Color border;

    bool operator==(const PanelLook&) const = default;

    // The picture of the look: every pixel the colour of its row, its alpha scaled by how much
    // of the pixel the rounded box covers (sampled, for soft edges), the border laid over it.
    // Null when SDL cannot make the surface.
    SDL_Surface* rasterize() const;
};

struct PanelLookHash {
    std::size_t operator()(const PanelLook& look) const;
};

}  // namespace tt
