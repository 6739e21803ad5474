/*
 * Finds the run's session on a scene's root object. The lookup by object treats a missing session
 * as an error, while the lookup by current scene returns null, which its callers have to check.
 */
#include "game/state/GameSession.hpp"

#include "engine/Engine.hpp"
#include "engine/core/Assert.hpp"

namespace game {

GameSession& GameSession::of(const tt::Object& object) {
    tt::Scene* scene = object.scene();
    GameSession* session = scene != nullptr ? scene->root().get<GameSession>() : nullptr;
    if (session == nullptr) {
        tt::assert_that(false, "the object " + object.name +
                                   " asks for the run's session outside the main scene");
    }
    return *session;
}

GameSession* GameSession::of_current_scene() {
    // Must come before Engine::current(), so that a call with no engine running gets null.
    if (!tt::Engine::has_current()) {
        return nullptr;
    }
    // Asked from outside any scene (an ad reward): only the engine knows which scene is on show.
    tt::Scene* scene = tt::Engine::current().scene();
    return scene != nullptr ? scene->root().get<GameSession>() : nullptr;
}

std::unique_ptr<tt::Component> GameSession::clone() const {
    tt::assert_that(false, "the run's session is one per scene and is never cloned");
    return nullptr;
}

// Locations count from 1 and the array from 0, so location 11 is element 10. Writing through the
// reference changes the session only, not the store.
int& GameSession::GlobalScriptState::stars_loc(int n) {
    tt::assert_that(locations::valid(n), "stars_loc: locations are numbered 1 to 11");
    return stars_locs_[static_cast<std::size_t>(n - 1)];
}

}  // namespace game
