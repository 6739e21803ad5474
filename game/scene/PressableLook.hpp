#pragma once

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace game {

// Shows whether a control can be pressed: its picture is dimmed while its button is locked (a
// claim whose task is not done yet, a gift already taken today).
class PressableLook : public tt::ComponentOf<PressableLook> {
public:
    tt::Color pressable{255, 255, 255, 255};
    tt::Color locked{150, 150, 160, 140};

    void update() override {
        const auto* button = object().get<tt::Button>();
        if (auto* image = object().get<tt::Image>(); image != nullptr && button != nullptr) {
            image->color = button->interactable ? pressable : locked;
        }
    }
};

}  // namespace game
