#include "game/state/GlobalScript.hpp"

#include <cassert>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"

namespace game {

int& GlobalScript::stars_loc(int n) {
    assert(n >= 1 && n <= location_count && "stars_loc: locations are numbered 1 to 11");
    return stars_locs_[static_cast<std::size_t>(n - 1)];
}

std::string GlobalScript::quest_key(int n) {
    return std::to_string(n) + "Loc_quest";
}

std::string GlobalScript::stars_loc_key(int n) {
    return "stars_loc_" + std::to_string(n);
}

void GlobalScript::reset_statics() {
    money = 0.0f;
    stars = 0.0f;
    curr_loc = 1;
    stars_locs_.fill(0);
}

void GlobalScript::awake() {
    tt::Store& store = tt::Engine::current().store();
    // Base keys first, each only when missing, so that a first start and a start after lost
    // keys both begin with 300 coins, no stars and every location at its first question.
    for (int n = 1; n <= location_count; ++n) {
        if (!store.has(quest_key(n))) {
            store.set_int(quest_key(n), 0);
        }
    }
    if (!store.has("money")) {
        store.set_float("money", 300.0f);
    }
    if (!store.has("stars")) {
        store.set_float("stars", 0.0f);
    }
    for (int n = 1; n <= location_count; ++n) {
        if (!store.has(stars_loc_key(n))) {
            store.set_int(stars_loc_key(n), 0);
        }
    }

    money = store.get_float("money");
    stars = store.get_float("stars");
    for (int n = 1; n <= location_count; ++n) {
        stars_loc(n) = store.get_int(stars_loc_key(n));
    }
    curr_loc = 1;
}

void GlobalScript::update() {
    // The coin counters follow the store, not the static: the pay animation raises the static
    // step by step, and the counters show the new balance only once it is stored.
    const auto coins =
        static_cast<long long>(std::trunc(tt::Engine::current().store().get_float("money")));
    const std::string coins_text = std::to_string(coins);
    const std::string stars_text = std::to_string(static_cast<long long>(std::trunc(stars)));
    for (tt::Text* label : {money_t_1, money_t_2, money_t_3}) {
        if (label != nullptr) {
            label->text = coins_text;
        }
    }
    for (tt::Text* label : {stars_t_1, stars_t_2, stars_t_3}) {
        if (label != nullptr) {
            label->text = stars_text;
        }
    }
}

}  // namespace game
