/*
 * Turns each button press into one write of the whole flag set, through set_only, on the Animator
 * that awake looks up; until then a press does nothing.
 */
#include "game/screens/CameraController.hpp"

#include <array>

namespace game {

namespace {
constexpr std::array<std::string_view, 4> camera_flags{
    "go_menu_from_locations", "go_locations_from_menu", "go_locations_from_questions",
    "go_questions"};
}  // namespace

void CameraController::awake() {
    anim = object().get<tt::Animator>();
}

void CameraController::button_go_menu_from_locations() {
    set_only("go_menu_from_locations");
}

void CameraController::button_go_locations_from_menu() {
    set_only("go_locations_from_menu");
}

void CameraController::button_go_locations_from_questions() {
    set_only("go_locations_from_questions");
}

void CameraController::button_go_questions() {
    set_only("go_questions");
}

void CameraController::set_only(std::string_view flag) {
    if (anim == nullptr) {
        return;
    }
    // Clearing the other flags in the same pass keeps an earlier move's flag from staying true; a
    // name outside camera_flags would match none and clear all four.
    for (std::string_view each : camera_flags) {
        anim->set_bool(each, each == flag);
    }
}

}  // namespace game
