#pragma once

#include "engine/core/Scene.hpp"
#include "game/scene/SceneContext.hpp"

// The layouts of the two scenes, each in its own file. The main scene is built in this order:
// panels, navigation, question screen, daily gift and challenge, rating prompt, menu,
// single-list variant, location list, payout,
// settings, popups, the toast; then the late bindings run.
namespace game {

class Podskazki;

void build_splash(tt::Scene& scene);
void build_ad_service(tt::Object& root);       // the ad service, in every scene
void build_consent_step(tt::Object& root);     // the consent step, in the main scene
void build_panels(SceneContext& context);      // game state, day count, the panels, shared objects
void build_navigation(SceneContext& context);  // camera, screen switcher, language, restart
void build_question_screen(SceneContext& context);    // inside QuestionsUI
void build_daily(SceneContext& context);              // the gift's opening, the challenge panel
void build_engagement(SceneContext& context);         // the rating prompt
void build_menu(SceneContext& context);               // inside MenuUI
void build_location_list(SceneContext& context);      // inside LocationUI
void build_location_complete(SceneContext& context);  // the card of a location done, over it
void build_single_list(SceneContext& context);        // the single-list variant, over the menu
void build_payout(SceneContext& context);             // the payout screens, over the menu
void build_settings(SceneContext& context);           // sound, music and the settings popup
void build_popups(SceneContext& context);             // popups over every panel
void build_toast(SceneContext& context);              // the short messages, over everything

// The hint controls and popups, inside the hints panel of the question screen.
void build_hints(SceneContext& context, tt::Object& panel, Podskazki& podskazki);

}  // namespace game
