#include "game/scene/SceneContext.hpp"

#include <string>

#include "engine/core/Assert.hpp"

namespace game {

void Actions::add(std::string name, std::function<void()> action) {
    actions_.insert_or_assign(std::move(name), std::move(action));
}

const std::function<void()>& Actions::at(std::string_view name) const {
    auto it = actions_.find(name);
    // A layout mistake, found at the first start of any build that has it.
    tt::assert_that(it != actions_.end(), "the scene binds the unknown action " +
                                              std::string(name) +
                                              ": add it to the actions before a layout binds it");
    return it->second;
}

}  // namespace game
