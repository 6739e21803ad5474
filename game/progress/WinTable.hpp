#pragma once

#include "engine/core/Object.hpp"
#include "game/state/GameSession.hpp"

namespace tt {
class Animator;
}

namespace game {

// The win decoration of a solved question: its animation flag "win" plays while the question
// stands solved (the session's win_table.win_start).
class WinTable : public tt::ComponentOf<WinTable> {
public:
    tt::Animator* anim = nullptr;

    void awake() override;
    void update() override;
};

}  // namespace game
