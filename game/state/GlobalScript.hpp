#pragma once

#include "engine/core/Object.hpp"

namespace tt {
class Text;
}

namespace game {

// Loads the game state of one run (coins, stars, current location, stars per location) into the
// run's session (GameSession::global_script), and the coin and star counters of the screens,
// which follow that state on every frame.
class GlobalScript : public tt::ComponentOf<GlobalScript> {
public:
    tt::Text* money_t_1 = nullptr;  // the three coin counters, set by the scene
    tt::Text* money_t_2 = nullptr;
    tt::Text* money_t_3 = nullptr;
    tt::Text* stars_t_1 = nullptr;  // the three star counters, set by the scene
    tt::Text* stars_t_2 = nullptr;
    tt::Text* stars_t_3 = nullptr;

    void awake() override;   // once per run: base keys, then the state is loaded
    void update() override;  // every frame: the counters
};

}  // namespace game
