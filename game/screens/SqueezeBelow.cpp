/*
 * Rebuilds the rectangle from the laid-out numbers on every update, so pushes never accumulate.
 */
#include "game/screens/SqueezeBelow.hpp"

#include <algorithm>

namespace game {

void SqueezeBelow::update() {
    tt::Object* parent = object().parent();
    if (leader == nullptr || parent == nullptr || bottom <= top) {
        return;
    }
    const float push = std::max(0.0f, leader->world_bounds().y - parent->world_bounds().y);
    // Keeps the height at one pixel or more. With top 100, bottom 500, width 200 and push 100,
    // new_top is 200 and new_width 150.
    const float new_top = std::min(top + push, bottom - 1.0f);
    const float new_width = width * (bottom - new_top) / (bottom - top);
    object().rect = {{0.0f, 0.0f},
                     {0.0f, 0.0f},
                     {centre_x - new_width / 2, new_top},
                     {centre_x + new_width / 2, bottom}};
}

}  // namespace game
