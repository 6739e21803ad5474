#include "game/scene/Layouts.hpp"

namespace game {

void build_menu(SceneContext&) {}

}  // namespace game
