#include "game/scene/Layouts.hpp"

namespace game {

void build_panels(SceneContext&) {}

}  // namespace game
