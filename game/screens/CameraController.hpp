#pragma once

#include <string_view>

#include "engine/core/Animator.hpp"
#include "engine/core/Object.hpp"

namespace game {

// Moves the main camera between the screens through four animation flags, one per move. Each
// operation writes all four flags, always in the same order, so exactly one is true afterwards.
class CameraController : public tt::ComponentOf<CameraController> {
public:
    tt::Animator* anim = nullptr;  // the camera's own animation controller, taken at awake

    void awake() override;

    void button_go_menu_from_locations();
    void button_go_locations_from_menu();
    void button_go_locations_from_questions();
    void button_go_questions();

private:
    void set_only(std::string_view flag);
};

}  // namespace game
