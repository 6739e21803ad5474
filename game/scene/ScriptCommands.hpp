#pragma once

namespace tt {
class Engine;
class ScriptRunner;
}  // namespace tt

namespace game {

// Adds the script commands that know the game (spelling a title, checking the question's title
// or the screen shown) to the engine's script runner.
void register_game_script_commands(tt::ScriptRunner& runner, tt::Engine& engine);

}  // namespace game
