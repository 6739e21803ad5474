#pragma once

#include <string>

#include "tools/artgen/Canvas.hpp"

namespace artgen {

// The placeholder pictures: a theme colour per location, and shapes drawn from the question's
// number so that neighbouring questions look different at a glance. A picture never shows its
// title: the player has to spell it.
class Placeholders {
public:
    // `theme` picks the location's colours (1 to 11, 12 for the single-list variant); `label`
    // is printed small in a corner, e.g. "1 · 17".
    static void question(Canvas& canvas, int theme, unsigned seed, const std::string& label,
                         TTF_Font* label_font);
    // The end picture: "Toon Tiles" spelled on letter tiles.
    static void logo(Canvas& canvas, TTF_Font* tile_font);
};

}  // namespace artgen
