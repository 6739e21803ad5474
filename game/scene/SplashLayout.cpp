#include "game/scene/Layouts.hpp"

namespace game {

void build_splash(tt::Scene&) {}

}  // namespace game
