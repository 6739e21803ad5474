#pragma once

#include <cstdint>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace tt {
class Text;
}

namespace game {

class GameScreen;

// A letter tile of the single-list screen's pool. It only takes taps and moves; its screen
// decides where it goes.
class GameScreenTile : public tt::ComponentOf<GameScreenTile> {
public:
    static constexpr tt::Vec3 pool_scale{1.0f, 1.1f, 1.0f};
    static constexpr tt::Vec3 cell_scale{0.62f, 0.72f, 1.0f};
    static constexpr float move_time = 0.15f;  // seconds of a jump between pool and cell

    GameScreen* gs = nullptr;       // set by the scene
    tt::Vec3 home;                  // place in the pool, set by the scene
    bool placed = false;            // sits in an answer cell
    std::uint64_t placed_turn = 0;  // when it last went into a cell, over all tiles

    bool handles_pointer() const override { return true; }
    void on_pointer_down() override;

    tt::Text* label() const;
    // Jumps to the cell, which lies in the same world frame as the pool.
    void move_to(const tt::Object& cell);
    void go_home();
};

}  // namespace game
