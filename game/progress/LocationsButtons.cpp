/*
 * Hands a pointer-down to the linked pathfinder; without one the press does nothing.
 */
#include "game/progress/LocationsButtons.hpp"

#include "game/screens/GamePathfinder.hpp"

namespace game {

void LocationsButtons::on_pointer_down() {
    if (cam_scripts != nullptr) {
        cam_scripts->go_main_menu();
    }
}

}  // namespace game
