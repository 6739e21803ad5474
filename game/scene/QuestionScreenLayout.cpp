#include "game/scene/Layouts.hpp"

namespace game {

void build_question_screen(SceneContext&) {}

}  // namespace game
