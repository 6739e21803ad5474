#include "game/scene/Layouts.hpp"

namespace game {

void build_popups(SceneContext&) {}

}  // namespace game
