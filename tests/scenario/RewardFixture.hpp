#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/play/FirstGameScreen.hpp"
#include "game/progress/WinPopUp.hpp"
#include "tests/scenario/QuestionPlayFixture.hpp"

namespace reward {

// A whole headless game on the question screen, where the player solves questions and
// presses OK on the solved-question popup.
class Reward : public question_play::QuestionPlay {
protected:
    static constexpr double popup_opens = 0.5;
    static constexpr double pay_arrives = 4.5;  // a doubled pay counts up in 4 s

    float coins() { return game.store().get_float("money"); }
    float stars() { return game.store().get_float("stars"); }

    // Spells the title on show and lets the popup come up.
    void solve() {
        spell(board().currCartoonsName);
        game.wait(popup_opens);
    }
    // A paid skip, as the hints would make it: the popup opens for a question not spelled.
    void skip() {
        board().question_solved(game::SolvedBy::paid_skip);
        game.wait(popup_opens);
    }
    void ok() { game.tap("OK_Button"); }
};

}  // namespace reward
