#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/state/GameSession.hpp"

namespace tt {
class Animator;
}

namespace game {

// The wrong-answer shake of the answer rows. The scene decides what the flag "false" plays;
// taps on tiles are ignored while the session's `grid_anim.active` is set, half a second from
// the first frame that saw the request (`grid_anim.start_anim`).
class GridAnim : public tt::ComponentOf<GridAnim> {
public:
    tt::Animator* anim = nullptr;

    void start() override;
    void on_enable() override;
    void update() override;

private:
    GridAnimFlags& flags() const { return GameSession::of(object()).grid_anim; }
    tt::Routine stop(int request);

    // Each wrong row is one request, numbered from the first frame that sees it; only the stop
    // routines of the newest may lift the block, so a late routine of an earlier shake cannot
    // end a later one early.
    int request_ = 0;
    bool requested_ = false;  // the previous frame saw the request
};

}  // namespace game
