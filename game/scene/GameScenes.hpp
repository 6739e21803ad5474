#pragma once

#include "game/state/RunConfig.hpp"

namespace tt {
class Engine;
}

namespace game {

// Registers the splash scene "Splash" and the main scene "Game" with the engine. Each main scene
// starts a fresh run's session (GameSession) with the run's addresses.
void register_game_scenes(tt::Engine& engine, RunConfig run = {});

}  // namespace game
