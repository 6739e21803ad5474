#pragma once

#include <functional>

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// Gives a letter tile its look: a cream face with the letter on a darker lip, which lies flat
// with a bar under the letter while `placed` holds (PlacedTileLook); its panels follow the
// letter's opacity (TileFade). The tile object itself takes the taps. Gives the letter's label.
tt::Text& build_letter_tile_look(tt::Object& tile, tt::Color letter_color,
                                 std::function<bool()> placed);

}  // namespace game
