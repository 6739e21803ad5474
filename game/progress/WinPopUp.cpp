#include "game/progress/WinPopUp.hpp"

#include "engine/Animator.hpp"
#include "game/play/Zatemnenie.hpp"
#include "game/screens/Button_Block.hpp"

namespace game {

void WinPopUp::awake() {
    if (instance == nullptr) {
        instance = this;
    }
    anim = object().get<tt::Animator>();
    question_skip = false;
    win_popap_active = false;
    but_ok_blocked = false;
}

void WinPopUp::update() {
    if (anim != nullptr) {
        anim->set_bool("start", start);
    }
}

void WinPopUp::OK_Button() {
    if (but_ok_blocked) {
        return;
    }
    // The overlay fades out and leads to the next question, which the scene's OK control
    // builds with FirstGameScreen.NextCartoon.
    Zatemnenie::exit_anim = true;
    win_popap_active = false;
    but_ok_blocked = true;
    start_routine(skip_reset());
}

tt::Routine WinPopUp::skip_reset() {
    co_await tt::wait(0.5);
    question_skip = false;
    but_ok_blocked = false;
    Button_Block::block = false;
}

}  // namespace game
