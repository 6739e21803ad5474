/*
 * Keeps a letter board as plain indices: which letter each tile has, which tiles are still free,
 * and which tile sits in each answer cell. Letters and free flags run in parallel by tile number,
 * while a cell holds a tile number or nothing.
 */
#include "game/play/BoardModel.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"

namespace game {

// A true entry marks a free tile. After {true, false, true}, two tiles are free and tile 1 shows
// an empty letter until set_letter fills it.
void BoardModel::deal(const std::vector<bool>& labelled) {
    letters_.assign(labelled.size(), std::string{});
    free_ = labelled;
    cells_.clear();
}

void BoardModel::set_letter(std::size_t tile, std::string letter) {
    letters_[tile] = std::move(letter);
    free_[tile] = false;
}

std::size_t BoardModel::count_free() const {
    return static_cast<std::size_t>(std::count(free_.begin(), free_.end(), true));
}

const std::string& BoardModel::shown(std::size_t tile) const {
    static const std::string marker = free_marker;
    // Before the first deal a screen may ask about tiles the model does not know yet.
    return tile < letters_.size() && !free_[tile] ? letters_[tile] : marker;
}

// Draws again until it hits a free tile, so at least one must be free or the loop does not end;
// count_free tells beforehand.
std::size_t BoardModel::draw_free(tt::Random& random) const {
    const int pool = static_cast<int>(letters_.size());
    auto pick = static_cast<std::size_t>(random.range(pool));
    while (!is_free(pick)) {
        pick = static_cast<std::size_t>(random.range(pool));
    }
    return pick;
}

std::optional<std::size_t> BoardModel::in_cell(std::size_t cell) const {
    return cell < cells_.size() ? cells_[cell] : std::nullopt;
}

std::optional<std::size_t> BoardModel::cell_of(std::size_t tile) const {
    const auto found = std::find(cells_.begin(), cells_.end(), tile);
    if (found == cells_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - cells_.begin());
}

std::optional<std::size_t> BoardModel::first_empty_cell() const {
    const auto found = std::find(cells_.begin(), cells_.end(), std::nullopt);
    if (found == cells_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - cells_.begin());
}

// Also true when there are no cells at all.
bool BoardModel::full() const {
    return !first_empty_cell().has_value();
}

// Taking the tile back first keeps it in at most one cell. A tile already in the target cell is
// replaced and then sits in none.
void BoardModel::place(std::size_t tile, std::size_t cell) {
    take_back(tile);
    cells_[cell] = tile;
}

void BoardModel::take_back(std::size_t tile) {
    if (const std::optional<std::size_t> cell = cell_of(tile)) {
        cells_[*cell] = std::nullopt;
    }
}

// An empty cell gives an empty string, so positions in the row match the cell numbers.
std::vector<std::string> BoardModel::cell_letters() const {
    std::vector<std::string> row;
    row.reserve(cells_.size());
    for (const std::optional<std::size_t>& tile : cells_) {
        row.push_back(tile ? letters_[*tile] : std::string{});
    }
    return row;
}

}  // namespace game
