#include "game/progress/WinTable.hpp"

#include "engine/Animator.hpp"

namespace game {

void WinTable::awake() {
    anim = object().get<tt::Animator>();
    win_start = false;
}

void WinTable::update() {
    if (anim != nullptr) {
        anim->set_bool("win", win_start);
    }
}

}  // namespace game
