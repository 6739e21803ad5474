/*
 * Shows a message until a deadline on the scene clock: showing one sets its text and a fresh
 * deadline, and the update hides it once that passes.
 */
#include "game/scene/Toast.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Scene.hpp"

namespace game {

void Toast::show(std::string text) {
    if (label != nullptr) {
        label->text = std::move(text);
    }
    hide_at_ = object().scene()->clock().time() + seconds;
    if (message != nullptr) {
        message->set_active(true);
    }
}

void Toast::update() {
    if (message != nullptr && message->active_self() &&
        object().scene()->clock().time() >= hide_at_) {
        message->set_active(false);
    }
}

}  // namespace game
