#include "game/play/Zatemnenie.hpp"

#include "engine/core/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/FirstGameScreen.hpp"

namespace game {

void Zatemnenie::start() {
    gs = GameSession::of(object()).board.get();
    anim = object().get<tt::Animator>();
    exit_anim() = false;
}

void Zatemnenie::update() {
    if (anim != nullptr) {
        anim->set_bool("exit", exit_anim());
    }
    if (exit_anim()) {
        start_routine(off());
        return;
    }
    // Once the exit has begun the label no longer follows the screen, so the next board's
    // title, built one frame after OK, never shows on the fading overlay.
    if (cartoon_name != nullptr && gs != nullptr) {
        cartoon_name->text = gs->currCartoonsName;
    }
}

tt::Routine Zatemnenie::off() {
    co_await tt::wait(0.5);
    // The first routine to get here ends the exit; hiding the overlay drops the others.
    exit_anim() = false;
    object().set_active(false);
}

}  // namespace game
