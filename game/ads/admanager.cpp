#include "game/ads/admanager.hpp"

#include <memory>

#include "engine/Engine.hpp"

namespace game {

admanager::~admanager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void admanager::awake() {
    if (instance != nullptr && instance != this) {
        object().destroy_later();
        return;
    }
    instance = this;
    tt::Engine::current().keep_across_scenes(object());
}

void admanager::ShowRewardedVideAdGeneric(std::function<void()> action) {
    completeAction = std::move(action);
}

std::unique_ptr<tt::Component> admanager::clone() const {
    return std::make_unique<admanager>();
}

}  // namespace game
