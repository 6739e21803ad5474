/*
 * Creates the shared components on looks-free canvas objects, joins them by pointers, and
 * publishes their operations in the context's action table under string names. Screens refer to
 * those names when they bind controls, so a name changed here must change there too. The three
 * screen panels are read from the context, so build_panels has to run first. The actions hold
 * references to the components, which must live as long as the actions can be called.
 */
#include <array>
#include <string>

#include "engine/core/Animator.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/scene/Layouts.hpp"
#include "game/screens/CameraController.hpp"
#include "game/screens/GamePathfinder.hpp"
#include "game/state/Localisations.hpp"
#include "game/state/Locations.hpp"

namespace game {

// The objects without looks that the screens share: the camera with the screen switcher, the
// language, and the end and restart of locations. Their operations are registered here, before
// any screen binds a control to them.
void build_navigation(SceneContext& context) {
    tt::Object& camera = context.canvas.add_child("Main Camera");
    camera.add<tt::Animator>();  // the four camera flags
    auto& camera_controller = camera.add<CameraController>();
    auto& pathfinder = camera.add<GamePathfinder>();
    // These pointers are copied now; a panel put into the context later would not reach the
    // pathfinder.
    pathfinder.QuestionsUI = context.questions_ui;
    pathfinder.MenuUI = context.menu_ui;
    pathfinder.LocationUI = context.location_ui;

    auto& localisations = context.canvas.add_child("Localisations").add<Localisations>();
    auto& restart = context.canvas.add_child("RestartLocations").add<RestartLocations>();
    restart.GamePath = &pathfinder;

    Actions& actions = context.actions;
    actions.add("GamePathfinder.go_main_menu", [&pathfinder] { pathfinder.go_main_menu(); });
    actions.add("GamePathfinder.go_location_screen",
                [&pathfinder] { pathfinder.go_location_screen(); });
    actions.add("GamePathfinder.go_question_screen",
                [&pathfinder] { pathfinder.go_question_screen(); });
    actions.add("CameraController.button_go_menu_from_locations",
                [&camera_controller] { camera_controller.button_go_menu_from_locations(); });
    actions.add("CameraController.button_go_locations_from_menu",
                [&camera_controller] { camera_controller.button_go_locations_from_menu(); });
    actions.add("CameraController.button_go_locations_from_questions",
                [&camera_controller] { camera_controller.button_go_locations_from_questions(); });
    actions.add("CameraController.button_go_questions",
                [&camera_controller] { camera_controller.button_go_questions(); });
    actions.add("Localisations.ChangeLang", [&localisations] { localisations.ChangeLang(); });
    // Unlike ChangeLang, which is called without an argument, this action and the next each ask
    // for one fixed language.
    actions.add("Localisations.StartChangeLang(eng)", [&localisations] {
        localisations.StartChangeLang(language_code(Language::English));
    });
    actions.add("Localisations.StartChangeLang(rus)", [&localisations] {
        localisations.StartChangeLang(language_code(Language::Russian));
    });
    actions.add("RestartLocations.RestartLoc", [&restart] { restart.RestartLoc(); });
    actions.add("RestartLocations.Close", [&restart] { restart.Close(); });
    // Locations count from 1, so the first name ends in Loc1. The number is captured by value
    // because the loop variable changes and is gone when the action runs.
    for (int location = 1; location <= locations::count; ++location) {
        actions.add("RestartLocations.Open_PopUp_Loc" + std::to_string(location),
                    [&restart, location] { restart.open_popup(location); });
    }
}

}  // namespace game
