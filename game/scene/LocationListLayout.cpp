#include "game/scene/Layouts.hpp"

namespace game {

void build_location_list(SceneContext&) {}

}  // namespace game
