#pragma once

namespace game {

// Puts every static of the game back to its value at a fresh start. Runs before each scene is
// built, so that one process can start the game again (tests do, many times).
void reset_game_statics();

}  // namespace game
