#pragma once

#include <array>

#include "engine/Object.hpp"
#include "game/state/Locations.hpp"

namespace tt {
class Text;
}

namespace game {

// The game state of one run (coins, stars, current location, stars per location) and the coin
// and star counters of the screens, which follow that state on every frame.
class GlobalScript : public tt::ComponentOf<GlobalScript> {
public:
    static inline float money = 0.0f;  // the coin balance as the question screen sees it
    static inline float stars = 0.0f;  // the global star count
    static inline int curr_loc = 1;    // 1..11, not persisted

    // The star count of location n (1..11): stars_loc(1) is stars_loc1, ... stars_loc(11) is
    // stars_loc11, each mirroring "stars_loc_n".
    static int& stars_loc(int n);

    // A grant (amount > 0) or a spend (amount < 0) of coins: the static and the stored balance
    // move together. Each moves by the amount rather than taking the other's value, because
    // while a solved question's pay counts up the static already holds part of that pay and
    // the store does not yet.
    static void add_money(float amount);

    static void reset_statics();

    tt::Text* money_t_1 = nullptr;  // the three coin counters, set by the scene
    tt::Text* money_t_2 = nullptr;
    tt::Text* money_t_3 = nullptr;
    tt::Text* stars_t_1 = nullptr;  // the three star counters, set by the scene
    tt::Text* stars_t_2 = nullptr;
    tt::Text* stars_t_3 = nullptr;

    void awake() override;   // once per run: base keys, then the state is loaded
    void update() override;  // every frame: the counters

private:
    static inline std::array<int, locations::count> stars_locs_{};
};

}  // namespace game
