#include "game/scene/GameScenes.hpp"

#include "engine/Engine.hpp"

namespace game {

void register_game_scenes(tt::Engine& engine) {
    engine.register_scene("Splash", [](tt::Scene&) {});
    engine.register_scene("Game", [](tt::Scene&) {});
}

}  // namespace game
