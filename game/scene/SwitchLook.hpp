#pragma once

#include <functional>

#include "engine/core/Object.hpp"
#include "engine/ui/Image.hpp"
#include "game/scene/Theme.hpp"

namespace game {

// An on/off switch: a green track with its knob on the right while the setting is on, a grey one
// with the knob on the left while it is off.
class SwitchLook : public tt::ComponentOf<SwitchLook> {
public:
    std::function<bool()> is_on;
    tt::Object* knob = nullptr;
    float travel = 0.0f;  // pixels between the knob's two places

    void update() override {
        auto* track = object().get<tt::Image>();
        if (!is_on || track == nullptr || knob == nullptr) {
            return;
        }
        const bool on = is_on();
        track->color = on ? theme::positive : off_colour;
        knob->transform.position.x = on ? travel / 2 : -travel / 2;
    }

private:
    static constexpr tt::Color off_colour{150, 156, 176, 255};
};

}  // namespace game
