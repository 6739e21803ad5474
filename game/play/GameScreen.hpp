#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/play/BoardModel.hpp"
#include "game/play/Cartoon1.hpp"

namespace tt {
class Animator;
class Image;
class Text;
}  // namespace tt

namespace game {

class GameScreenTile;

// The question screen of the single-list variant: the cartoons of a pending list one after
// another, with no locations, hints or rewards. Every character of the title, a space included
// (shown as "_"), has a cell and a pool tile. A tap on a pool tile fills the first empty cell
// and a tap on a placed tile sends it home; a full right row moves on, revealing the title for
// two seconds before the next cartoon, and a full wrong row sends its tiles home.
class GameScreen : public tt::ComponentOf<GameScreen> {
public:
    static constexpr int row_length = 8;  // a longer title breaks after this many cells
    static constexpr double reveal_seconds = 2.0;
    static constexpr double shake_seconds = 0.5;  // after a wrong row, taps wait for the rows
    static constexpr const char* space_letter = "_";

    bool CanPress = true;                  // the board accepts taps
    tt::Text* CartoonName = nullptr;       // shows the title once the cartoon is left
    tt::Image* CartoonPhoto = nullptr;     // the cartoon's picture
    tt::Object* CurrCellPref = nullptr;    // answer cell template
    tt::Object* CurrCellsGrid = nullptr;   // the single row of a short title
    tt::Object* CurrCellsGrid1 = nullptr;  // first and second row of a long one
    tt::Object* CurrCellsGrid2 = nullptr;
    std::vector<Cartoon1> currCartoons;            // pending, the first is on show
    std::vector<GameScreenTile*> AllSymbols;       // the letter pool, set by the scene
    std::vector<std::string> letters;              // decoy letters
    std::vector<tt::Ref<tt::Object>> CurrSymbols;  // the answer cells, in title order
    Cartoon1 currCartoon;                          // on show
    // The answer rows' animation, set by the scene: its flag "false" shakes them.
    tt::Animator* rows_animation = nullptr;

    // Shows the first pending cartoon; there must be one.
    void RefreshCartoon();
    // Reveals the title, and two seconds later shows the next pending cartoon, if any is left.
    void NextCartoon();

    // A tap on one of the pool's tiles.
    void tap(GameScreenTile& tile);
    // The first tile in the pool that shows the letter, or none.
    GameScreenTile* pool_tile_showing(std::string_view letter) const;
    // The tile that went into a cell of this board last, or none.
    GameScreenTile* last_placed_tile() const;
    // The tile in answer cell k, or none.
    GameScreenTile* in_cell(std::size_t k) const;

private:
    void clear_board();
    void show_letters();
    void scatter_title();
    void build_cells();
    void check_row();
    tt::Routine move_on();
    tt::Routine shake_rows();

    BoardModel board_;  // the pool's letters and the tile in each answer cell
};

}  // namespace game
