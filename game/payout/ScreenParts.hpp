#pragma once

#include <string>

#include "engine/store/Store.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/GameSession.hpp"

// What the payout screens do to the parts the scene gave them; a part the scene left out is
// skipped, as an unset field would be.
namespace game::screen_parts {

inline tt::Store& store(const tt::Object& part) {
    return GameSession::of(part).store();
}

inline void set_active(tt::Object* object, bool active) {
    if (object != nullptr) {
        object->set_active(active);
    }
}

inline void set_text(tt::Text* label, std::string text) {
    if (label != nullptr) {
        label->text = std::move(text);
    }
}

}  // namespace game::screen_parts
