#include "game/play/GameScreen.hpp"

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/GameScreenTile.hpp"
#include "game/play/PoolLetters.hpp"

namespace game {

using pool_letters::free_marker;
using pool_letters::is_free;
using pool_letters::set_letter;

void GameScreen::RefreshCartoon() {
    if (CartoonName != nullptr) {
        CartoonName->text.clear();
    }
    CanPress = true;
    currCartoon = currCartoons.empty() ? Cartoon1{} : currCartoons.front();
    if (CartoonPhoto != nullptr) {
        CartoonPhoto->picture = currCartoon.Photo;
    }
    for (GameScreenTile* tile : AllSymbols) {
        set_letter(*tile, free_marker);
    }
    clear_board();
    scatter_title();
    tt::Random& random = tt::Engine::current().random();
    for (GameScreenTile* tile : AllSymbols) {
        if (is_free(*tile) && !letters.empty()) {
            set_letter(
                *tile,
                letters[static_cast<std::size_t>(random.range(static_cast<int>(letters.size())))]);
        }
    }
    build_cells();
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
    placed_.clear();
}

void GameScreen::scatter_title() {
    tt::Random& random = tt::Engine::current().random();
    auto free_tiles = pool_letters::count_free(AllSymbols);
    for (const std::string& character : tt::utf8_characters(currCartoon.Name)) {
        if (free_tiles == 0) {
            // The search for a free tile could never end; the title cannot be spelled here.
            tt::Engine::current().log().error(
                "single list: title \"" + currCartoon.Name + "\" has more characters than the " +
                std::to_string(AllSymbols.size()) + " tiles of the pool");
            return;
        }
        set_letter(pool_letters::draw_free(AllSymbols, random),
                   character == " " ? space_letter : character);
        --free_tiles;
    }
}

void GameScreen::build_cells() {
    if (CurrCellPref == nullptr) {
        return;
    }
    const int length = static_cast<int>(tt::utf8_length(currCartoon.Name));
    for (int p = 0; p < length; ++p) {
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
        placed_.emplace_back();
    }
}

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

void GameScreen::tap(GameScreenTile& tile) {
    if (!CanPress) {
        return;
    }
    for (std::size_t k = 0; k < placed_.size(); ++k) {
        if (placed_[k].get() == &tile) {
            placed_[k] = nullptr;
            tile.go_home();
            return;
        }
    }
    for (std::size_t k = 0; k < placed_.size(); ++k) {
        tt::Object* cell = CurrSymbols[k].get();
        if (!placed_[k] && cell != nullptr) {
            placed_[k] = &tile;
            tile.move_to(*cell);
            check_row();
            return;
        }
    }
}

void GameScreen::check_row() {
    std::string row;
    for (std::size_t k = 0; k < placed_.size(); ++k) {
        const GameScreenTile* tile = in_cell(k);
        if (tile == nullptr) {
            return;
        }
        const tt::Text* text = tile->label();
        const std::string letter = text != nullptr ? text->text : std::string{};
        row += letter == space_letter ? " " : letter;
    }
    if (row == currCartoon.Name) {
        NextCartoon();
        return;
    }
    for (std::size_t k = 0; k < placed_.size(); ++k) {
        if (GameScreenTile* tile = in_cell(k)) {
            tile->go_home();
        }
        placed_[k] = nullptr;
    }
    start_routine(shake_rows());
}

tt::Routine GameScreen::shake_rows() {
    // A tile placed into shaking rows would land askew.
    CanPress = false;
    if (rows_animation != nullptr) {
        rows_animation->set_bool("false", true);
    }
    co_await tt::wait(shake_seconds);
    if (rows_animation != nullptr) {
        rows_animation->set_bool("false", false);
    }
    CanPress = true;
}

GameScreenTile* GameScreen::in_cell(std::size_t k) const {
    return k < placed_.size() ? placed_[k].get() : nullptr;
}

GameScreenTile* GameScreen::pool_tile_showing(std::string_view letter) const {
    for (GameScreenTile* tile : AllSymbols) {
        const tt::Text* text = tile->label();
        if (!tile->placed && tile->object().active_in_hierarchy() && text != nullptr &&
            text->text == letter) {
            return tile;
        }
    }
    return nullptr;
}

GameScreenTile* GameScreen::last_placed_tile() const {
    GameScreenTile* last = nullptr;
    for (const tt::Ref<GameScreenTile>& ref : placed_) {
        GameScreenTile* tile = ref.get();
        if (tile != nullptr && (last == nullptr || tile->placed_turn > last->placed_turn)) {
            last = tile;
        }
    }
    return last;
}

}  // namespace game
