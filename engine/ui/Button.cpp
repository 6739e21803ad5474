#include "engine/ui/Button.hpp"

#include "engine/core/Object.hpp"

namespace tt {

void Button::on_pointer_down() {
    held_ = true;
    if (press_on_down) {
        fire();
    }
}

void Button::on_pointer_up() {
    const bool was_held = held_;
    held_ = false;
    if (was_held && !press_on_down) {
        fire();
    }
}

void Button::fire() {
    const auto& bound = interactable ? on_press : on_locked_press;
    if (bound && object().active_in_hierarchy()) {
        // Copy: the action may rebind or destroy this button.
        auto action = bound;
        action();
    }
}

}  // namespace tt
