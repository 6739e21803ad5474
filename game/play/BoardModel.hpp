#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tt {
class Random;
}

namespace game {

// What a board holds, without its objects: the letter of every pool tile (none yet while the
// board is dealt), and which pool tile sits in which answer cell. Both question screens keep one
// and their labels only show it; each screen keeps its own rules for moves, checks and hints.
// Tiles and cells are numbered in the screen's pool and title order.
class BoardModel {
public:
    // What a tile's label shows while the tile has no letter; it never occurs in a title.
    static constexpr const char* free_marker = "-";

    // Starts a new deal: every tile of the pool free, no answer cells. A tile that has no label
    // could not show a letter: it is never free and carries none.
    void deal(const std::vector<bool>& labelled);
    template <class Tile>
    void deal(const std::vector<Tile*>& tiles) {
        std::vector<bool> labelled;
        labelled.reserve(tiles.size());
        for (const Tile* tile : tiles) {
            labelled.push_back(tile->label() != nullptr);
        }
        deal(labelled);
    }
    std::size_t pool_size() const { return letters_.size(); }

    bool is_free(std::size_t tile) const { return free_[tile]; }
    std::size_t count_free() const;
    // The tile's letter, or free_marker while it has none.
    const std::string& shown(std::size_t tile) const;
    // The tile's letter, empty while it is free.
    const std::string& letter(std::size_t tile) const { return letters_[tile]; }
    void set_letter(std::size_t tile, std::string letter);
    // Draws uniformly over the whole pool, and again while the tile drawn is not free: the
    // draws a seed replays. A free tile must exist, or the search would never end.
    std::size_t draw_free(tt::Random& random) const;

    // Builds the answer cells, all empty.
    void make_cells(std::size_t count) { cells_.assign(count, std::nullopt); }
    std::size_t cell_count() const { return cells_.size(); }
    // The tile in the cell, or none.
    std::optional<std::size_t> in_cell(std::size_t cell) const;
    // The cell the tile sits in, or none.
    std::optional<std::size_t> cell_of(std::size_t tile) const;
    std::optional<std::size_t> first_empty_cell() const;
    // Every cell holds a tile.
    bool full() const;
    // Puts the tile into the cell, in place of any tile there before.
    void place(std::size_t tile, std::size_t cell);
    // Empties the cell that holds the tile, if any.
    void take_back(std::size_t tile);
    // Empties every cell.
    void take_back_all() { make_cells(cells_.size()); }
    // The letters of the cells in order; an empty cell gives an empty letter.
    std::vector<std::string> cell_letters() const;

private:
    std::vector<std::string> letters_;
    std::vector<bool> free_;
    std::vector<std::optional<std::size_t>> cells_;
};

}  // namespace game
