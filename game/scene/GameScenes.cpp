#include "game/scene/GameScenes.hpp"

#include "engine/Engine.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/StoredNumbers.hpp"

namespace game {

void register_game_scenes(tt::Engine& engine, RunConfig run) {
    engine.register_scene("Splash", [](tt::Scene& scene) {
        build_ad_service(scene.root());
        build_splash(scene);
    });
    // The engine keeps its scene builders, so it outlives this one.
    engine.register_scene("Game", [&engine, run = std::move(run)](tt::Scene& scene) {
        // Before any object of the game reads a stored number.
        check_stored_numbers(engine.store(), engine.log());
        // The run's state, first on the root: made with the scene and gone with it.
        scene.root().add<GameSession>(run, engine.store(), engine.clock(), engine.log(),
                                      engine.audio(), engine.platform(), engine.resources());
        build_ad_service(scene.root());
        build_consent_step(scene.root());
        SceneContext context{scene, scene.root()};
        build_panels(context);
        build_navigation(context);
        build_question_screen(context);
        build_daily(context);
        build_engagement(context);
        build_menu(context);
        build_single_list(context);
        build_location_list(context);
        build_location_complete(context);
        build_payout(context);
        build_settings(context);
        build_popups(context);
        build_toast(context);
        for (const auto& bind : context.late_bindings) {
            bind();
        }
    });
}

}  // namespace game
