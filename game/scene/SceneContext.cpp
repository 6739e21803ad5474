#include "game/scene/SceneContext.hpp"

#include <stdexcept>

namespace game {

void Actions::add(std::string name, std::function<void()> action) {
    actions_.insert_or_assign(std::move(name), std::move(action));
}

const std::function<void()>& Actions::at(std::string_view name) const {
    auto it = actions_.find(name);
    if (it == actions_.end()) {
        // A layout mistake, found at the first start of any build that has it.
        throw std::logic_error("scene binds unknown action " + std::string(name));
    }
    return it->second;
}

}  // namespace game
