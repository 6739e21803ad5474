/*
 * Each update repaints a button's face from colours captured once, either as they were or turned
 * to grey, following the button's interactable flag.
 */
#pragma once

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace game {

// Greys out a button's face while it is not pressable, so that a locked reward reads as locked.
class LockedLook : public tt::ComponentOf<LockedLook> {
public:
    void update() override {
        auto* button = object().get<tt::Button>();
        auto* face = object().get<tt::Image>();
        if (button == nullptr || face == nullptr) {
            return;
        }
        // Captured on the first update that finds both components. Later updates work from this
        // copy, so the original colours come back when the button is pressable again.
        if (!saved_) {
            pressable_ = face->color;
            pressable_bottom_ = face->gradient_bottom;
            pressable_outline_ = face->outline;
            saved_ = true;
        }
        face->color = button->interactable ? pressable_ : grey(pressable_);
        face->gradient_bottom = button->interactable ? pressable_bottom_ : grey(pressable_bottom_);
        face->outline = button->interactable ? pressable_outline_ : grey(pressable_outline_);
    }

private:
    static tt::Color grey(tt::Color c) {
        // The average drops its fraction: 90, 140, 255 add up to 485 and give 161.
        const auto level = static_cast<std::uint8_t>((c.r + c.g + c.b) / 3);
        return {level, level, level, c.a};
    }
    tt::Color pressable_{};
    tt::Color pressable_bottom_{};
    tt::Color pressable_outline_{};
    bool saved_ = false;
};

}  // namespace game
