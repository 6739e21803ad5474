#pragma once

#include <cstdint>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/state/GameSession.hpp"

namespace tt {
class Text;
}

namespace game {

class CurrCells;
class FirstGameScreen;

// A letter tile of the letter pool. A tap sends a pool tile into the first empty answer cell and
// a placed tile back home; each move is a fade-out of the letter, a jump and a fade-in. The tile
// also carries out two hint requests in its frame step, and the answer check runs after every
// placement.
class AllSymbolsScript : public tt::ComponentOf<AllSymbolsScript> {
public:
    static constexpr tt::Color pool_color{191, 104, 101, 255};
    static constexpr tt::Color cell_color{41, 103, 90, 255};
    static constexpr tt::Vec3 pool_scale{1.0f, 1.15f, 1.0f};
    static constexpr tt::Vec3 cell_scale{0.6f, 0.7f, 0.6f};
    static constexpr float move_time = 0.15f;  // seconds of the fade, and the jump after it

    tt::Object* podskazki = nullptr;  // the hints panel, "UI Questions"
    int state = 0;                    // 0: in the letter pool; 1: in an answer cell
    FirstGameScreen* gs = nullptr;
    tt::Vec3 startPos;               // home in the pool, in world coordinates
    tt::Ref<CurrCells> selfCell;     // the cell the tile was last placed in
    tt::Ref<CurrCells> tmpCell;      // the target of the move under way
    bool use_one_podscazka = false;  // hint 1: fly into cell cell_num
    bool delete_podskazka = false;   // hint 2: leave the cell and disappear
    int cell_num = 0;                // index into the screen's CurrSymbols for hint 1
    // When the tile last went into a cell, counted over all tiles: the keyboard's Backspace
    // takes back the latest placement.
    std::uint64_t placed_turn = 0;

    void awake() override;
    void start() override;
    void update() override;
    void on_enable() override;

    bool handles_pointer() const override { return true; }
    bool acts_on_down() const override { return true; }
    void on_pointer_down() override;

    // Sends the tile back to the pool.
    void ReturnToHome();

    // The tile's one-line label, which shows its letter.
    tt::Text* label() const;

private:
    GameSession& session() const { return GameSession::of(object()); }

    void place_in(CurrCells& target);
    void leave_cell();
    void fade_out();
    void check_answer();
    void rest_in_place();
    tt::Routine move_to_cell();
    tt::Routine move_home();
};

}  // namespace game
