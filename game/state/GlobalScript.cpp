#include "game/state/GlobalScript.hpp"

#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"

namespace game {

namespace {

// The whole part of a count in decimal: "125" for 125.9, "-2" for -2.5. The value comes from
// the store, which may hold any float (a balance beyond every integer type, even no number at
// all), so it is printed as a float without its fraction, never converted to an integer.
std::string whole_number_text(float value) {
    // Adding zero turns the -0 of a truncated -0.5 into 0.
    const double whole = std::trunc(static_cast<double>(value)) + 0.0;
    char digits[64];  // a float's largest whole part has 39 digits
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
    return end.ec == std::errc{} ? std::string(digits, end.ptr) : std::string("0");
}

}  // namespace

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
    const std::string coins_text =
        whole_number_text(tt::Engine::current().store().get_float("money"));
    const std::string stars_text = whole_number_text(stars);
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
