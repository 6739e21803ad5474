#pragma once

#include "engine/Object.hpp"
#include "game/state/CrossScreenFlags.hpp"

namespace tt {
class Animator;
}

namespace game {

// The win decoration of a solved question: its animation flag "win" plays while the question
// stands solved.
class WinTable : public tt::ComponentOf<WinTable>, public WinTableFlags {
public:
    tt::Animator* anim = nullptr;

    void awake() override;
    void update() override;
};

}  // namespace game
