// Compiled by a test with the engine's include root only: the engine header resolves and the
// game header must not, because the engine never looks up into the game.
#include "engine/core/Math.hpp"
#include "game/state/Locations.hpp"
