#pragma once

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "game/scene/FadeGroup.hpp"

namespace game {

// Draws a panel button and its label faded while the button is not pressable (the download
// button while its pack comes), so that the player sees why a tap does nothing.
class FadeWhenLocked : public tt::ComponentOf<FadeWhenLocked> {
public:
    void start() override {
        look_ = FadeGroup::of(object());
        button_ = object().get<tt::Button>();
    }
    void update() override {
        const bool pressable = button_ == nullptr || button_->interactable;
        if (pressable != shown_pressable_) {
            look_.apply(pressable ? 1.0f : locked_opacity);
            shown_pressable_ = pressable;
        }
    }

private:
    static constexpr float locked_opacity = 0.45f;
    FadeGroup look_;
    tt::Button* button_ = nullptr;
    bool shown_pressable_ = true;
};

}  // namespace game
