/*
 * Drives the game as a random player: play() repeats step(), which looks at the buttons on show
 * and hands over to the question screen, the menu or a way of closing what is open. Nothing is
 * remembered about the screen between steps, so a tap that failed is made good by the next look.
 * All choices draw from one generator, so an added or removed draw changes everything that follows
 * it.
 */
#include "tests/trials/TrialPlayer.hpp"

#include <chrono>
#include <thread>

#include "engine/core/Utf8.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/play/AllSymbolsScript.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/state/StoreKeys.hpp"

namespace trials {

TrialPlayer::TrialPlayer(testing_support::GameHarness& game, unsigned seed, bool pauses)
    : game_(game), dice_(seed), pauses_(pauses) {}

bool TrialPlayer::chance(int percent) {
    return static_cast<int>(dice_() % 100) < percent;
}

// A missing, inactive or refused target gives false, but a frame still passes, so the game moves
// on even when taps keep failing.
bool TrialPlayer::tap(std::string_view name) {
    tt::Object* target = game_.engine().find(name);
    if (target == nullptr || !target->active_in_hierarchy() || !game_.engine().tap(*target)) {
        game_.frames(1);
        return false;
    }
    game_.frames(1);
    return true;
}

void TrialPlayer::play(int steps) {
    if (game_.visible("StartChangeLang_eng")) {
        tap(chance(50) ? "StartChangeLang_eng" : "StartChangeLang_rus");
    }
    for (int i = 0; i < steps; ++i) {
        step();
        // Between 0 and 19 frames pass after a step. The pause below draws from the same dice, so
        // one seed plays differently with and without pauses.
        game_.frames(static_cast<int>(dice_() % 20));
        if (pauses_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(dice_() % 8));
        }
    }
}

void TrialPlayer::step() {
    // The order is a priority: a visible OK_Button is answered before a BackQuestButton that shows
    // at the same time.
    if (game_.visible("OK_Button")) {
        tap("OK_Button");
        game_.wait(chance(50) ? 3.0 : 0.5);  // the coins fly, or the player is quick
    } else if (game_.visible("BackQuestButton")) {
        on_question_screen();
    } else if (game_.visible("go_location_screen")) {
        on_menu();
    } else {
        // A list, a popup or a transition: back to the menu through whatever closes it.
        for (const char* close :
             {"CloseNotification", "CloseWithdraw", "ClosePayout", "LocationsButtons", "Close"}) {
            if (game_.visible(close)) {
                tap(close);
                game_.wait_for_screen();
                return;
            }
        }
        game_.wait(0.2);
    }
}

void TrialPlayer::on_question_screen() {
    // One roll shares out the steps: 0 to 69 spells the title, 70 to 89 buys one of three hints,
    // 90 to 99 leaves.
    const int roll = static_cast<int>(dice_() % 100);
    if (roll < 70) {
        solve();
    } else if (roll < 90) {
        buy_hint(1 + static_cast<int>(dice_() % 3));
    } else {
        tap("BackQuestButton");
        game_.wait_for_screen();
    }
}

void TrialPlayer::on_menu() {
    if (chance(15)) {
        cash_out();
        return;
    }
    // One of the built-in locations (the packed ones need a download); a finished one is
    // restarted first, from its restart popup.
    const std::string button = chance(50) ? "Button_Loc1" : "Button_Loc11";
    tap("go_location_screen");
    game_.wait_for_screen();
    tap(button);
    // The restart only resets the location, so its button is tapped a second time to enter it.
    if (game_.visible("RestartLoc")) {
        game_.wait(0.5);
        tap("RestartLoc");
        game_.wait(1.2);
        tap(button);
    }
    game_.wait_for_screen();
}

void TrialPlayer::solve() {
    game::FirstGameScreen* board = testing_support::session().board.get();
    if (board == nullptr) {
        return;
    }
    // Tiles in state 1 are tapped before the spelling starts, and the wait lets the game react
    // before the first letter.
    for (game::AllSymbolsScript* tile : board->AllSymbols) {
        if (tile->state == 1) {
            tap(tile->object().name);
        }
    }
    game_.wait(0.2);
    // The title's letters, with a slip now and then: a wrong row shakes and comes back.
    const bool slip = chance(10);
    for (const std::string& letter : tt::utf8_characters(board->currCartoonsName)) {
        game::AllSymbolsScript* tile = board->pool_tile_showing(letter);
        // A tenth of the attempts are slips, and in those about 30% of the letters go to a random
        // tile. A slip can still come out right: a title of three letters escapes with 0.7 * 0.7 *
        // 0.7, about one time in three.
        if (slip && chance(30) && !board->AllSymbols.empty()) {
            tile = board->AllSymbols[dice_() % board->AllSymbols.size()];
        }
        if (tile != nullptr) {
            tap(tile->object().name);
        }
    }
    game_.wait(0.3);
}

void TrialPlayer::buy_hint(int hint) {
    const std::string n = std::to_string(hint);
    if (tap("But_" + n + "Podskazka")) {
        game_.wait(0.4);
        tap(chance(80) ? "But_" + n + "PodskazkaOn" : "But_" + n + "PodskazkaOff");
        game_.wait(0.8);
    }
}

void TrialPlayer::cash_out() {
    if (!tap("OpenPayout")) {
        return;
    }
    if (!tap("OpenWithdraw")) {
        // The payout screen stays open here; a later step() can close it through its list of
        // closing buttons.
        return;
    }
    // Each form is filled only when it is on show, so a visit that finds a later one open goes
    // straight to it.
    if (game_.visible("SelectMethodofPayment_1")) {
        tap(chance(50) ? "SelectMethodofPayment_1" : "SelectMethodofPayment_2");
    }
    if (game_.visible("SaveEmail")) {
        const std::string address = "player" + std::to_string(dice_() % 10) + "@example.com";
        game_.component<tt::TextInput>("EnterEmail").text = address;
        game_.component<tt::TextInput>("ReEnterEmail").text = address;
        tap("SaveEmail");
    }
    if (game_.visible("WithDrawAmount")) {
        game_.component<tt::TextInput>("withdrawamount").text = std::to_string(20 + dice_() % 30);
        if (tap("WithDrawAmount")) {
            game_.frames(1);  // the notice comes once the store has saved the coins as taken
            // This look has to come before the taps below, which close the notice.
            withdrawals_asked_ += game_.visible("CloseNotification") ? 1 : 0;
        }
    }
    game_.wait(0.5);
    tap("CloseNotification");
    tap("CloseWithdraw");
    tap("ClosePayout");
    game_.wait(0.3);
}

}  // namespace trials
