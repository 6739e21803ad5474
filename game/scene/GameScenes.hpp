#pragma once

namespace tt {
class Engine;
}

namespace game {

// Registers the splash scene "Splash" and the main scene "Game" with the engine, and the reset
// of the game's statics that runs before each scene is built.
void register_game_scenes(tt::Engine& engine);

}  // namespace game
