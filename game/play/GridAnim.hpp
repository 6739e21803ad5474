#pragma once

#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace tt {
class Animator;
}

namespace game {

// The wrong-answer shake of the answer rows. The scene decides what the flag "false" plays;
// taps on tiles are ignored while `active` is set, half a second from the first frame that saw
// the request.
class GridAnim : public tt::ComponentOf<GridAnim> {
public:
    static inline bool start_anim = false;  // request to play the shake
    static inline bool active = false;      // the shake is running

    tt::Animator* anim = nullptr;

    void start() override;
    void on_enable() override;
    void update() override;

private:
    tt::Routine stop(int request);

    // Each wrong row is one request, numbered from the first frame that sees it; only the stop
    // routines of the newest may lift the block, so a late routine of an earlier shake cannot
    // end a later one early.
    int request_ = 0;
    bool requested_ = false;  // the previous frame saw the request
};

}  // namespace game
