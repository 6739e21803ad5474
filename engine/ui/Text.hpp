#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace tt {

enum class Align { Left, Center, Right };

// A text label drawn inside its object's rectangle. The renderer keeps one texture per label
// and rebuilds it only when the text or size changes, or once when its colour settles on a new
// one; while the colour moves the letters are tinted as they are drawn, so colour tweens
// rasterise nothing.
class Text : public ComponentOf<Text> {
public:
    Text() = default;
    explicit Text(std::string initial, float size = 48.0f, Color tint = {255, 255, 255, 255})
        : text(std::move(initial)), font_size(size), color(tint) {}

    std::string text;
    float font_size = 48.0f;  // canvas pixels
    Color color{255, 255, 255, 255};
    Align align = Align::Center;
    bool wrap = false;          // wrap to the rectangle's width
    bool shrink_to_fit = true;  // scale down a line that is wider than the rectangle
    bool shadow = false;        // a soft drop shadow under the letters
};

}  // namespace tt
