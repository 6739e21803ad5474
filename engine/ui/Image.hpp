#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/pictures/Picture.hpp"

namespace tt {

// A picture, or a plain (optionally rounded, optionally two-tone) panel when it has none.
// Images catch taps, so that a popup's background keeps taps from what lies beneath.
class Image : public ComponentOf<Image> {
public:
    Image() = default;
    explicit Image(Color fill) : color(fill) {}

    PictureRef picture;
    Color color{255, 255, 255, 255};    // tint of the picture, or fill of the panel
    Color gradient_bottom{0, 0, 0, 0};  // when alpha > 0, the panel's fill fades to this colour
    float corner_radius = 0.0f;         // canvas pixels
    Color outline{0, 0, 0, 0};          // border colour, drawn when alpha > 0
    float outline_width = 0.0f;
    bool preserve_aspect = true;  // fit the picture inside the rectangle
    bool raycast_target = true;

    bool handles_pointer() const override { return raycast_target; }
};

}  // namespace tt
