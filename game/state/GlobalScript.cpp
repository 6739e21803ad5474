#include "game/state/GlobalScript.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/ui/Text.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Locations.hpp"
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

void GlobalScript::awake() {
    GameSession& session = GameSession::of(object());
    tt::Store& store = session.store();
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

    GameSession::GlobalScriptState& state = session.global_script;
    session.wallet.load();
    state.stars = store.get_float(keys::stars);
    for (int n = 1; n <= locations::count; ++n) {
        state.stars_loc(n) = store.get_int(keys::stars_loc(n));
    }
    state.curr_loc = 1;
}

void GlobalScript::update() {
    // The coin counters show the stored balance, not the wallet's shown value: the pay
    // animation raises that one step by step, and the counters show the new balance only once
    // it is stored.
    const GameSession& session = GameSession::of(object());
    const std::string coins_text = whole_number_text(session.wallet.balance());
    const std::string stars_text = whole_number_text(session.global_script.stars);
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
