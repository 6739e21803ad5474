#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace game {

// Shows whether a control can be pressed: its picture `offered` is dimmed while its button is
// locked (a claim whose task is not done yet). Another picture (the tick of a claim taken) is
// shown as it is.
class PressableLook : public tt::ComponentOf<PressableLook> {
public:
    tt::PictureRef offered;
    tt::Color pressable{255, 255, 255, 255};
    tt::Color locked{150, 150, 160, 140};

    void update() override {
        const auto* button = object().get<tt::Button>();
        if (auto* image = object().get<tt::Image>(); image != nullptr && button != nullptr) {
            const bool dimmed = !button->interactable && image->picture == offered;
            image->color = dimmed ? locked : pressable;
        }
    }
};

}  // namespace game
