/*
 * Keeps a text label in step with the stored question index of the current location, checking it
 * on every update.
 */
#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Locations.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

// Where the player is in the location: "7 / 50", the question on show of those the location
// asks.
class QuestionCounter : public tt::ComponentOf<QuestionCounter> {
public:
    void update() override {
        auto* text = object().get<tt::Text>();
        const GameSession& session = GameSession::of(object());
        const int loc = session.global_script.curr_loc;
        // The location is checked before anything is looked up by it; if it is not valid, the
        // label keeps its last text.
        if (text == nullptr || !locations::valid(loc)) {
            return;
        }
        const int asked = locations::asked(loc);
        const int index = session.store().get_int(keys::quest(loc));
        // The stored index counts from zero: 6 of 50 shows "7 / 50", and an index of 50, past the
        // last question, still shows "50 / 50".
        const int shown = std::clamp(index + 1, 1, asked);
        std::string wanted = std::to_string(shown) + " / " + std::to_string(asked);
        if (text->text != wanted) {
            text->text = std::move(wanted);
        }
    }
};

}  // namespace game
