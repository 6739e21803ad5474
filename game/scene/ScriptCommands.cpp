#include "game/scene/ScriptCommands.hpp"

#include "engine/Engine.hpp"
#include "engine/automation/ScriptRunner.hpp"

namespace game {

void register_game_script_commands(tt::ScriptRunner&, tt::Engine&) {}

}  // namespace game
