#pragma once

#include <functional>

#include "engine/core/Component.hpp"

namespace tt {

// A control that runs its bound action when tapped (pointer down then up on it), or at the
// moment the pointer goes down when press_on_down is set. A button that is not pressable
// takes the tap and runs only `on_locked_press`, when set (to say why it is locked).
class Button : public ComponentOf<Button> {
public:
    std::function<void()> on_press;
    std::function<void()> on_locked_press;
    bool interactable = true;
    bool press_on_down = false;

    bool handles_pointer() const override { return true; }
    void on_pointer_down() override;
    void on_pointer_up() override;
    void on_pointer_cancel() override { held_ = false; }
    bool acts_on_down() const override { return press_on_down; }

    bool held() const { return held_; }

private:
    void fire();
    bool held_ = false;
};

}  // namespace tt
