#include "game/state/GlobalScript.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/PendingBookings.hpp"
#include "game/state/StoreKeys.hpp"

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
    assert(locations::valid(n) && "stars_loc: locations are numbered 1 to 11");
    return stars_locs_[static_cast<std::size_t>(n - 1)];
}

void GlobalScript::add_money(float amount) {
    tt::Store& store = tt::Engine::current().store();
    money += amount;
    float stored = store.get_float(keys::money) + amount;
    // A spend is checked against the static, which holds the part of a pay already counted up
    // that the store does not hold yet. Where the stored balance falls short, the rest is paid
    // from that pay, still pending, so that the stored balance never goes below zero.
    if (amount < 0.0f && stored < 0.0f) {
        stored += PendingBookings::take_from_counting(-stored);
        stored = std::max(stored, 0.0f);
    }
    store.set_float(keys::money, stored);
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
    for (int n = 1; n <= locations::count; ++n) {
        if (!store.has(keys::quest(n))) {
            store.set_int(keys::quest(n), 0);
        }
    }
    if (!store.has(keys::money)) {
        store.set_float(keys::money, keys::starting_money);
    }
    if (!store.has(keys::stars)) {
        store.set_float(keys::stars, 0.0f);
    }
    for (int n = 1; n <= locations::count; ++n) {
        if (!store.has(keys::stars_loc(n))) {
            store.set_int(keys::stars_loc(n), 0);
        }
    }

    money = store.get_float(keys::money);
    stars = store.get_float(keys::stars);
    for (int n = 1; n <= locations::count; ++n) {
        stars_loc(n) = store.get_int(keys::stars_loc(n));
    }
    curr_loc = 1;
}

void GlobalScript::update() {
    // The coin counters follow the store, not the static: the pay animation raises the static
    // step by step, and the counters show the new balance only once it is stored.
    const std::string coins_text =
        whole_number_text(tt::Engine::current().store().get_float(keys::money));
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
