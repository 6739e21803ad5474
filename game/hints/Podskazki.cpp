/*
 * Sells the three hints and grants the skip earned by a video. Opening a popup activates it and
 * raises its "start" flag; closing lowers the flag and leaves the rest to a timed routine. A
 * purchase checks its conditions again, acts on the letter tiles or the board, and takes the
 * coins. Both skips must pass skip_allowed() and end in the board's question_solved(), which is
 * told how the question was solved.
 */
#include "game/hints/Podskazki.hpp"

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "game/ads/admanager.hpp"
#include "game/play/AllSymbolsScript.hpp"
#include "game/play/CurrCells.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/state/GameSession.hpp"

namespace game {

namespace {

void set_start(tt::Object* popup, bool value) {
    if (auto* animator = popup != nullptr ? popup->get<tt::Animator>() : nullptr) {
        animator->set_bool("start", value);
    }
}

}  // namespace

bool Podskazki::affordable(float price) const {
    return session().wallet.affords(price);
}

void Podskazki::awake() {
    // The first panel to wake takes the session's place, where the video reward later looks it up.
    if (!session().hints) {
        session().hints = this;
        session().hints_panel = &object();
    }
    pods_3_active = false;
}

void Podskazki::update() {
    // These are the same conditions the purchase methods test, worked out afresh on every update
    // so the looks follow the wallet and the board.
    const std::array<bool, 3> available{affordable(one_letter_price), affordable(weed_out_price),
                                        affordable(skip_price) && !pods_3_active && skip_allowed()};
    for (std::size_t k = 0; k < confirm_looks.size(); ++k) {
        if (confirm_looks[k] != nullptr) {
            confirm_looks[k]->set_bool("available", available[k]);
        }
    }
}

// Leaving the question screen stops the popups' closing routines; what they had left to do is
// done when the screen shows again.
void Podskazki::on_enable() {
    for (int n = 1; n <= 3; ++n) {
        // A lowered flag on a popup means its close was cut off during the wait. The flag is
        // raised and the popup hidden, as closing() would have done; a popup whose flag is still
        // up stays as it was.
        if (tt::Object* shown = popup(n); shown != nullptr &&
                                          shown->get<tt::Animator>() != nullptr &&
                                          !shown->get<tt::Animator>()->get_bool("start")) {
            set_start(shown, true);
            shown->set_active(false);
        }
    }
    // The routine that would have cleared this guard may have been stopped, which would leave the
    // paid skip locked.
    pods_3_active = false;
}

tt::Object* Podskazki::popup(int n) const {
    return n == 1 ? podskazka_1 : n == 2 ? podskazka_2 : podskazka_3;
}

void Podskazki::open(int n) {
    if (session().button_block.block) {
        return;
    }
    if (tt::Object* shown = popup(n)) {
        shown->set_active(true);
        set_start(shown, true);
    }
}

void Podskazki::close(int n) {
    set_start(popup(n), false);
    start_routine(closing(n));
}

tt::Routine Podskazki::closing(int n) {
    co_await tt::wait(popup_close_seconds);
    tt::Object* closed = popup(n);
    // Raised again once the wait is over, so that on_enable() does not take this finished close
    // for an interrupted one.
    set_start(closed, true);
    if (closed != nullptr) {
        closed->set_active(false);
    }
    // Only the skip popup has a guard to release: 0.75 s for closing plus 1.0 s more makes 1.75 s
    // after the purchase.
    if (n == 3) {
        co_await tt::wait(skip_guard_seconds);
        pods_3_active = false;
    }
}

void Podskazki::But_1Podskazka() {
    open(1);
}

void Podskazki::But_2Podskazka() {
    open(2);
}

void Podskazki::But_3Podskazka() {
    open(3);
}

void Podskazki::But_1PodskazkaOff() {
    close(1);
}

void Podskazki::But_2PodskazkaOff() {
    close(2);
}

void Podskazki::But_3PodskazkaOff() {
    close(3);
}

// The letter of the first empty cell whose own tile is still in the pool flies into it. The
// coins are taken even when no cell can be helped.
void Podskazki::But_1PodskazkaOn() {
    if (!affordable(one_letter_price)) {
        return;
    }
    if (const FirstGameScreen* board = session().board.get()) {
        // One index reads both lists, so the shorter one sets the bound: 5 cells and 4 letters
        // give 4 rounds.
        const std::size_t cells = std::min(board->cell_for_podskazka.size(), write_letters.size());
        for (std::size_t i = 0; i < cells; ++i) {
            const CurrCells* cell = board->cell_for_podskazka[i].get();
            AllSymbolsScript* own = write_letters[i];
            if (cell != nullptr && board->tile_in(*cell) == nullptr && own->state == 0) {
                // The tile is only told its target cell here; the break keeps the purchase to one
                // letter.
                own->use_one_podscazka = true;
                own->cell_num = static_cast<int>(i);
                break;
            }
        }
    }
    close(1);
    session().wallet.spend(one_letter_price);
}

// Every decoy leaves the pool; a decoy in an answer cell leaves its cell first. Bought again
// for the same question it changes nothing and costs the same.
void Podskazki::But_2PodskazkaOn() {
    if (!affordable(weed_out_price)) {
        return;
    }
    for (AllSymbolsScript* decoy : wrong_letters) {
        // State 0 means the tile is still in the pool and can be hidden at once; any other state
        // gets a flag instead, so that the tile can leave its cell first.
        if (decoy->state == 0) {
            decoy->object().set_active(false);
        } else {
            decoy->delete_podskazka = true;
        }
    }
    close(2);
    session().wallet.spend(weed_out_price);
}

void Podskazki::But_3PodskazkaOn() {
    // Tested again because the confirm control's look only shows whether a purchase is possible
    // and does not stop a press.
    if (!affordable(skip_price) || pods_3_active || !skip_allowed()) {
        return;
    }
    session().board->question_solved(SolvedBy::paid_skip);
    session().wallet.spend(skip_price);
    close(3);
    // Holds off another paid skip until closing(3) clears it, so a quick second press does not pay
    // for the next question too.
    pods_3_active = true;
}

void Podskazki::RewardSkip() {
    if (!skip_allowed() || admanager::instance == nullptr) {
        return;
    }
    // The action captures nothing and finds the panel when the reward arrives, because the scene
    // may have changed during the video. With no session or panel by then, the reward does
    // nothing.
    admanager::instance->ShowRewardedVideAdGeneric([] {
        GameSession* now = GameSession::of_current_scene();
        if (Podskazki* hints = now != nullptr ? now->hints.get() : nullptr) {
            hints->skipLevel();
        }
    });
}

void Podskazki::skipLevel() {
    // The video took its time: the player may have solved the question meanwhile.
    if (!skip_allowed()) {
        session().log().info("video skip: the question has moved on; nothing skipped");
        return;
    }
    // Unlike the paid skip, this takes no coins, closes no popup and sets no guard.
    session().board->question_solved(SolvedBy::video_skip);
}

bool Podskazki::skip_allowed() const {
    const FirstGameScreen* board = session().board.get();
    // An empty cell list means the board asks no question; the two popup flags keep a question
    // already solved from being counted again.
    return board != nullptr && board->CanPress && !board->cell_for_podskazka.empty() &&
           !session().win_popup.start && !session().win_popup.win_popap_active;
}

}  // namespace game
