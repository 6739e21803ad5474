/*
 * Keeps named flags and calls a flag's bound handler when set_bool() changes its value.
 */
#include "engine/core/Animator.hpp"

namespace tt {

void Animator::set_bool(std::string_view flag, bool value) {
    auto it = flags_.find(flag);
    // A flag never set counts as false, so first setting it to false calls no handler.
    const bool changed = it == flags_.end() ? value : it->second != value;
    flags_.insert_or_assign(std::string(flag), value);
    if (!changed) {
        return;
    }
    if (auto handler = handlers_.find(flag); handler != handlers_.end()) {
        handler->second(value);
    }
}

bool Animator::get_bool(std::string_view flag) const {
    auto it = flags_.find(flag);
    return it != flags_.end() && it->second;
}

}  // namespace tt
