#pragma once

#include <random>
#include <string>
#include <string_view>

#include "tests/support/GameHarness.hpp"

namespace trials {

// A player for the trials: from the menu it enters a built-in location (restarting it once it
// is finished), spells titles, buys hints, confirms the pay, and now and then leaves to cash out on
// the payout screen. It taps only what a finger could reach, and a tap that meets something else is
// simply a tap that did nothing, as for a real player; the trials judge the store, not the player.
// Every choice comes from the seed, so a run can be replayed.
class TrialPlayer {
public:
    // With pauses, each step also waits a few milliseconds of real time, so that a kill at a
    // random moment can meet any step.
    TrialPlayer(testing_support::GameHarness& game, unsigned seed, bool pauses);

    // Plays that many steps (each a tap or two and a little waiting).
    void play(int steps);

    int withdrawals_asked() const { return withdrawals_asked_; }

private:
    void step();
    void on_question_screen();
    void on_menu();
    void solve();
    void buy_hint(int hint);
    void cash_out();
    bool tap(std::string_view name);
    bool chance(int percent);

    testing_support::GameHarness& game_;
    std::mt19937 dice_;
    bool pauses_;
    int withdrawals_asked_ = 0;
};

}  // namespace trials
