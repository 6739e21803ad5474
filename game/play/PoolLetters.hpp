#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/ui/Text.hpp"

// The letters of a letter pool while a board is set up: every tile is marked free, the title's
// characters go onto free tiles drawn at random, and the tiles left free get decoys. Both
// question screens set their boards up this way; `Tile` is their tile with its label().
namespace game::pool_letters {

// A tile whose label is the free marker has no letter yet; the marker never occurs in a title.
inline constexpr const char* free_marker = "-";

template <class Tile>
bool is_free(const Tile& tile) {
    const tt::Text* text = tile.label();
    return text != nullptr && text->text == free_marker;
}

template <class Tile>
void set_letter(Tile& tile, std::string letter) {
    if (tt::Text* text = tile.label()) {
        text->text = std::move(letter);
    }
}

// Counted, not assumed: a tile without a label can never be free.
template <class Tile>
std::ptrdiff_t count_free(const std::vector<Tile*>& tiles) {
    return std::count_if(tiles.begin(), tiles.end(),
                         [](const Tile* tile) { return is_free(*tile); });
}

// Draws uniformly over the whole pool, and again while the tile drawn is not free. The caller
// makes sure that a free tile exists, or the search would never end.
template <class Tile>
Tile& draw_free(const std::vector<Tile*>& tiles, tt::Random& random) {
    const int pool = static_cast<int>(tiles.size());
    int pick = random.range(pool);
    while (!is_free(*tiles[static_cast<std::size_t>(pick)])) {
        pick = random.range(pool);
    }
    return *tiles[static_cast<std::size_t>(pick)];
}

}  // namespace game::pool_letters
