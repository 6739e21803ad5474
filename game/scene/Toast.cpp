#include "game/scene/Toast.hpp"

#include "engine/Engine.hpp"

namespace game {

void Toast::show(std::string text) {
    if (label != nullptr) {
        label->text = std::move(text);
    }
    hide_at_ = tt::Engine::current().clock().time() + seconds;
    if (message != nullptr) {
        message->set_active(true);
    }
}

void Toast::update() {
    if (message != nullptr && message->active_self() &&
        tt::Engine::current().clock().time() >= hide_at_) {
        message->set_active(false);
    }
}

}  // namespace game
