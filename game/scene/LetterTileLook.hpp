#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// The grid of a letter pool: `columns` x `rows` tiles `pitch` pixels apart, centred on the
// canvas's middle column, the first row's centres at `first_row_y`; each tile is `tile_size`
// before its `scale`.
struct PoolGrid {
    int columns;
    int rows;
    float pitch;
    float first_row_y;
    tt::Vec2 tile_size;
    tt::Vec3 scale;
};

// Adds the pool's tiles to `pool`, a container at the world origin (so that a tile's position is
// also its world position), named `prefix` and their index, and hands each to `each`. A tile
// gets its look: a cream face with the letter (starting as "-") on a darker lip, which lies flat
// with a bar under the letter while `placed` holds (PlacedTileLook); its panels follow the
// letter's opacity (TileFade). The tile object itself takes the taps.
void add_letter_tiles(tt::Object& pool, const PoolGrid& grid, const std::string& prefix,
                      tt::Color letter_color,
                      const std::function<bool(const tt::Object& tile)>& placed,
                      const std::function<void(tt::Object& tile)>& each);

}  // namespace game
