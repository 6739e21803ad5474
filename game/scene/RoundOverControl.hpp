#pragma once

#include "engine/core/Object.hpp"
#include "game/play/GameScreen.hpp"

namespace game {

// Shows the quick-play round's "Play again" control once the last cartoon's title has been
// revealed, and hides it while a round runs.
class RoundOverControl : public tt::ComponentOf<RoundOverControl> {
public:
    const GameScreen* board = nullptr;
    tt::Object* control = nullptr;

    void update() override {
        if (board != nullptr && control != nullptr) {
            const bool over = board->currCartoons.empty();
            if (control->active_self() != over) {
                control->set_active(over);
            }
        }
    }
};

}  // namespace game
