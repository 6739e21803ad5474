#include "game/screens/SplashHandler.hpp"

#include "engine/Engine.hpp"

namespace game {

void SplashHandler::awake() {
    start_routine(go());
}

tt::Routine SplashHandler::go() {
    co_await tt::wait(splash_seconds);
    // The splash ends its own scene: only the engine swaps one scene for the next.
    tt::Engine::current().load_scene("Game");
}

}  // namespace game
