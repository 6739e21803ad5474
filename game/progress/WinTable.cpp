/*
 * Clears the session's win flag when the scene wakes, then copies it to the animation on every
 * frame.
 */
#include "game/progress/WinTable.hpp"

#include "engine/core/Animator.hpp"

namespace game {

void WinTable::awake() {
    anim = object().get<tt::Animator>();
    GameSession::of(object()).win_table.win_start = false;
}

void WinTable::update() {
    if (anim != nullptr) {
        anim->set_bool("win", GameSession::of(object()).win_table.win_start);
    }
}

}  // namespace game
