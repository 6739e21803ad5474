#pragma once

#include "engine/Engine.hpp"
#include "engine/core/Object.hpp"
#include "game/scene/Widgets.hpp"

namespace game {

// Escape (a phone's back) closes the topmost popup through its own close control, as a finger
// on it would, so that each popup's close does what it always does. The solved popup and a
// playing video have no such control and stay. It is laid out after every screen: their back
// controls hear the key first and, covered by the popup, are not pressed.
class PopupKeys : public tt::ComponentOf<PopupKeys> {
public:
    bool handles_keys() const override { return true; }
    void on_key(tt::Key key) override {
        if (key != tt::Key::Escape) {
            return;
        }
        // A tap as a finger's goes through the engine's input routing, which no scene holds.
        tt::Engine& engine = tt::Engine::current();
        tt::Object* close = engine.topmost_control([](const tt::Object& object) {
            return object.tag == widgets::close_tag && object.active_in_hierarchy();
        });
        if (close != nullptr) {
            engine.tap(*close);
        }
    }
};

}  // namespace game
