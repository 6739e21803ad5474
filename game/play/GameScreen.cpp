/*
 * Plays a round over a list of cartoons, asking the one at the front. A tap sends a tile to the
 * first empty cell, or home if it is already placed. Once the row is full its letters are compared
 * with the title: a match reveals the title and moves on after a pause, anything else sends the
 * tiles home and shakes the rows. The board model holds letters and seating, and the tile objects
 * are moved alongside it.
 */
#include "game/play/GameScreen.hpp"

#include <algorithm>
#include <optional>

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/GameScreenTile.hpp"

namespace game {

// The old board is cleared while the model still knows its seated tiles, then the pool is dealt,
// the title scattered and the free tiles filled with decoys. An empty list gives a cartoon without
// title or picture, so no cells are built.
void GameScreen::RefreshCartoon() {
    if (CartoonName != nullptr) {
        CartoonName->text.clear();
    }
    CanPress = true;
    // A copy, so the title and picture outlive the list entry that move_on erases.
    currCartoon = currCartoons.empty() ? Cartoon1{} : currCartoons.front();
    if (CartoonPhoto != nullptr) {
        CartoonPhoto->picture = currCartoon.Photo;
    }
    clear_board();
    board_.deal(AllSymbols);
    scatter_title();
    tt::Random& random = object().scene()->random();
    for (std::size_t k = 0; k < board_.pool_size(); ++k) {
        if (board_.is_free(k) && !letters.empty()) {
            board_.set_letter(
                k,
                letters[static_cast<std::size_t>(random.range(static_cast<int>(letters.size())))]);
        }
    }
    show_letters();
    build_cells();
}

void GameScreen::show_letters() {
    for (std::size_t k = 0; k < AllSymbols.size(); ++k) {
        if (tt::Text* text = AllSymbols[k]->label()) {
            text->text = board_.shown(k);
        }
    }
}

void GameScreen::clear_board() {
    for (std::size_t k = 0; k < CurrSymbols.size(); ++k) {
        if (GameScreenTile* tile = in_cell(k)) {
            tile->go_home();
        }
        if (tt::Object* cell = CurrSymbols[k].get()) {
            // Hidden at once, so that the rows lay out only the new board's cells.
            cell->set_active(false);
            cell->destroy_later();
        }
    }
    CurrSymbols.clear();
    // Drops the model's cells together with CurrSymbols, so that the two keep the same numbering.
    board_.make_cells(0);
}

void GameScreen::scatter_title() {
    tt::Random& random = object().scene()->random();
    std::size_t free_tiles = board_.count_free();
    for (const std::string& character : tt::utf8_characters(currCartoon.Name)) {
        if (free_tiles == 0) {
            // The search for a free tile could never end; the title cannot be spelled here.
            tt::Engine::current().log().error(
                "single list: title \"" + currCartoon.Name + "\" has more characters than the " +
                std::to_string(AllSymbols.size()) + " tiles of the pool");
            return;
        }
        // A space takes a tile of its own, marked with space_letter, and the player has to place
        // it like any letter. "ГУБКА БОБ" therefore needs nine tiles, not eight.
        board_.set_letter(board_.draw_free(random), character == " " ? space_letter : character);
        --free_tiles;
    }
}

void GameScreen::build_cells() {
    if (CurrCellPref == nullptr) {
        return;
    }
    const int length = static_cast<int>(tt::utf8_length(currCartoon.Name));
    for (int p = 0; p < length; ++p) {
        // A title that fits row_length uses the single row; a longer one fills the first of two
        // rows and puts the rest in the second. Were row_length 10, a title of 14 would split into
        // 10 and 4.
        tt::Object* row = length <= row_length ? CurrCellsGrid
                          : p < row_length     ? CurrCellsGrid1
                                               : CurrCellsGrid2;
        if (row == nullptr) {
            continue;
        }
        // The row lays its cells out itself; the template's own place does not count.
        tt::Object& cell = CurrCellPref->clone_into(*row);
        cell.transform.position = {};
        cell.set_active(true);
        CurrSymbols.emplace_back(&cell);
    }
    board_.make_cells(CurrSymbols.size());
}

// Taps stay off through the reveal until RefreshCartoon allows them again. After the last cartoon
// there is no rebuild, so the finished board stays locked.
void GameScreen::NextCartoon() {
    CanPress = false;
    if (CartoonName != nullptr) {
        CartoonName->text = currCartoon.Name;
    }
    start_routine(move_on());
}

tt::Routine GameScreen::move_on() {
    co_await tt::wait(reveal_seconds);
    if (!currCartoons.empty()) {
        currCartoons.erase(currCartoons.begin());
    }
    // The last board stays, its title revealed, until a new round starts.
    if (!currCartoons.empty()) {
        RefreshCartoon();
    }
}

// The model and the tile's object must change together: take_back goes with go_home, and place
// with move_to. A tile that is not in the pool is ignored.
void GameScreen::tap(GameScreenTile& tile) {
    if (!CanPress) {
        return;
    }
    const auto home = std::find(AllSymbols.begin(), AllSymbols.end(), &tile);
    if (home == AllSymbols.end()) {
        return;
    }
    const auto k = static_cast<std::size_t>(home - AllSymbols.begin());
    if (board_.cell_of(k)) {
        board_.take_back(k);
        tile.go_home();
        return;
    }
    for (std::size_t c = 0; c < board_.cell_count(); ++c) {
        tt::Object* cell = CurrSymbols[c].get();
        if (!board_.in_cell(c) && cell != nullptr) {
            // Seated in the model before check_row, which reads the row from there.
            board_.place(k, c);
            tile.move_to(*cell);
            check_row();
            return;
        }
    }
}

// Compares letters, not tiles, so two tiles with the same letter are interchangeable.
void GameScreen::check_row() {
    if (!board_.full()) {
        return;
    }
    std::string row;
    for (const std::string& letter : board_.cell_letters()) {
        // Undoes the swap made in scatter_title; otherwise a title with a space might never match.
        row += letter == space_letter ? " " : letter;
    }
    if (row == currCartoon.Name) {
        NextCartoon();
        return;
    }
    // The tiles go home before take_back_all, because in_cell finds them through the seating that
    // it empties.
    for (std::size_t c = 0; c < board_.cell_count(); ++c) {
        if (GameScreenTile* tile = in_cell(c)) {
            tile->go_home();
        }
    }
    board_.take_back_all();
    start_routine(shake_rows());
}

tt::Routine GameScreen::shake_rows() {
    // A tile placed into shaking rows would land askew.
    CanPress = false;
    if (rows_animation != nullptr) {
        // The first argument is the name of the animator's parameter, the second its value.
        rows_animation->set_bool("false", true);
    }
    // The wait runs even without an animator, so taps pause for the same time either way.
    co_await tt::wait(shake_seconds);
    if (rows_animation != nullptr) {
        rows_animation->set_bool("false", false);
    }
    CanPress = true;
}

GameScreenTile* GameScreen::in_cell(std::size_t k) const {
    const std::optional<std::size_t> tile = board_.in_cell(k);
    return tile ? AllSymbols[*tile] : nullptr;
}

// Placed tiles are skipped, so for a letter that occurs twice a second call finds another tile
// once the first is marked as placed.
GameScreenTile* GameScreen::pool_tile_showing(std::string_view letter) const {
    for (std::size_t k = 0; k < AllSymbols.size(); ++k) {
        GameScreenTile* tile = AllSymbols[k];
        if (!tile->placed && tile->object().active_in_hierarchy() && board_.shown(k) == letter) {
            return tile;
        }
    }
    return nullptr;
}

// Only tiles seated in a cell compete; the largest placed_turn wins, and an empty row gives null.
GameScreenTile* GameScreen::last_placed_tile() const {
    GameScreenTile* last = nullptr;
    for (std::size_t c = 0; c < board_.cell_count(); ++c) {
        GameScreenTile* tile = in_cell(c);
        if (tile != nullptr && (last == nullptr || tile->placed_turn > last->placed_turn)) {
            last = tile;
        }
    }
    return last;
}

}  // namespace game
