#include "game/progress/WinPopUp.hpp"

#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/Zatemnenie.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/screens/Button_Block.hpp"
#include "game/state/GlobalScript.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

void WinPopUp::awake() {
    if (instance == nullptr) {
        instance = this;
    }
    anim = object().get<tt::Animator>();
    question_skip = false;
    win_popap_active = false;
    but_ok_blocked = false;
}

void WinPopUp::update() {
    if (anim != nullptr) {
        anim->set_bool("start", start);
    }
}

void WinPopUp::OK_Button() {
    if (but_ok_blocked) {
        return;
    }
    // The question's own star is booked with its pay: for a skipped question before these
    // tests, for a solved one only once its coins have arrived (which tests again). So at the
    // OK of a solved question the star count is one short, which the OK-time check allows for.
    Check_From_Complited_Location();
    check_completion_at_ok();
    // The overlay fades out and leads to the next question, which the scene's OK control
    // builds with FirstGameScreen.NextCartoon.
    Zatemnenie::exit_anim = true;
    win_popap_active = false;
    but_ok_blocked = true;
    start_routine(skip_reset());
}

void WinPopUp::Check_From_Complited_Location() {
    const int loc = GlobalScript::curr_loc;
    if (GlobalScript::stars_loc(loc) == RestartLocations::completion_target(loc)) {
        end_location(loc);
    }
}

void WinPopUp::check_completion_at_ok() {
    const int loc = GlobalScript::curr_loc;
    if (GlobalScript::stars_loc(loc) >= RestartLocations::ok_time_target(loc)) {
        end_location(loc);
    }
}

// Clears the question screen, asks for the location list and marks the location finished. A
// location that ends again (its last star after an OK-time end) goes through the same steps.
void WinPopUp::end_location(int loc) {
    if (FirstGameScreen::instace != nullptr) {
        FirstGameScreen::instace->ReturnToHome();
    }
    RestartLocations::end_loc = true;
    tt::Engine::current().store().set_int(keys::complited(loc), 1);
}

tt::Routine WinPopUp::skip_reset() {
    co_await tt::wait(0.5);
    question_skip = false;
    but_ok_blocked = false;
    Button_Block::block = false;
}

}  // namespace game
