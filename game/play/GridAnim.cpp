#include "game/play/GridAnim.hpp"

#include "engine/core/Animator.hpp"

namespace game {

void GridAnim::start() {
    anim = object().get<tt::Animator>();
    flags().active = false;
}

void GridAnim::on_enable() {
    // Hiding the screen drops the stop routine; a shake cut short that way must not leave the
    // tiles blocked when the screen comes back.
    if (flags().active && !flags().start_anim) {
        flags().active = false;
    }
}

void GridAnim::update() {
    // A new stop routine every frame until the first one clears the request: the shake is
    // asked for 0.1 s and the taps stay blocked for the 0.4 s after it.
    if (!flags().start_anim) {
        requested_ = false;
        return;
    }
    if (!requested_) {
        ++request_;
        requested_ = true;
    }
    if (anim != nullptr) {
        anim->set_bool("false", true);
    }
    flags().active = true;
    start_routine(stop(request_));
}

tt::Routine GridAnim::stop(int request) {
    co_await tt::wait(0.1);
    flags().start_anim = false;
    if (anim != nullptr) {
        anim->set_bool("false", false);
    }
    co_await tt::wait(0.4);
    if (request == request_) {
        flags().active = false;
    }
}

}  // namespace game
