/*
 * Runs the rating prompt: the first enabling prepares the store key and the stars, a star press
 * relights the row, and both ways out share one closing routine. Rating also stores the answer and
 * opens the store page.
 */
#include "game/engagement/RatePopUp.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "game/engagement/OutsideAddresses.hpp"
#include "game/state/CrossScreenFlags.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

void RatePopUp::on_enable() {
    if (set_up_) {
        return;
    }
    set_up_ = true;
    tt::Store& store = GameSession::of(object()).store();
    // Only a missing key gets 0; a 1 stored by an earlier rating stays.
    if (!store.has(keys::progolosoval)) {
        store.set_int(keys::progolosoval, 0);
    }
    anim = object().get<tt::Animator>();
    if (anim != nullptr) {
        // The solved-question popup sets it again while the prompt is due, which opens it.
        anim->set_bool("start", false);
    }
    ButStar1();
}

void RatePopUp::light(int stars) {
    for (int k = 0; k < static_cast<int>(star.size()); ++k) {
        if (tt::Image* image = star[static_cast<std::size_t>(k)]) {
            // light(3) fills indices 0 to 2 and empties 3 and 4.
            image->picture = k < stars ? star_full : star_empty;
        }
    }
}

void RatePopUp::ButRate() {
    const GameSession& session = GameSession::of(object());
    session.store().set_int(keys::progolosoval, 1);
    session.platform().open_url(std::string(outside::store_page()));
    start_routine(Off());
    GameSession::of(object()).win_popup.rate_int = 0;
}

// Not rated: the prompt comes again after eight more questions.
void RatePopUp::ButClose() {
    start_routine(Off());
    GameSession::of(object()).win_popup.rate_int = 0;
}

tt::Routine RatePopUp::Off() {
    if (anim != nullptr) {
        anim->set_bool("start", false);
    }
    co_await tt::wait(close_seconds);
    // The row goes back to one star here because on_enable() returns early on later showings and
    // would not reset it.
    ButStar1();
    object().set_active(false);
}

}  // namespace game
