/*
 * Runs short text scripts against the headless question screen and compares the result of the run.
 * A script that passes gives an empty optional. One that fails gives a message with the script
 * name, the line, the command, and what was expected and found, so the tests pin that wording
 * exactly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/automation/ScriptRunner.hpp"
#include "game/progress/WinPopUp.hpp"
#include "game/scene/ScriptCommands.hpp"
#include "tests/scenario/QuestionPlayFixture.hpp"

namespace {

using question_play::QuestionPlay;

class QuestionScript : public QuestionPlay {
protected:
    // Each call registers the game's commands on a new runner before the script runs; the name
    // passed here comes back as the "test" in "test:1:".
    std::optional<std::string> run(const std::string& script) {
        tt::ScriptRunner runner(game.engine());
        game::register_game_script_commands(runner, game.engine());
        return runner.run(script, "test");
    }
};

TEST_F(QuestionScript, SpellsTheTitleAndChecksIt) {
    open_question(1, 38);
    EXPECT_EQ(run("expect-title KUNG FU PANDA\nspell KUNG FU PANDA\n"), std::nullopt);
    EXPECT_TRUE(testing_support::session().win_popup.start);
}

TEST_F(QuestionScript, SpellsRussianTitles) {
    open_question(1, 0, "rus");
    EXPECT_EQ(run("expect-title ГУБКА БОБ\nspell ГУБКА БОБ\n"), std::nullopt);
    EXPECT_TRUE(testing_support::session().win_popup.start);
}

TEST_F(QuestionScript, NamesTheLetterThatNoTileShows) {
    open_question(1, 6);
    // Decoys are relabelled too, so no J is left for the fourth letter of NINJA.
    for (AllSymbolsScript* tile : board().AllSymbols) {
        if (tile->label()->text == "J") {
            board().put_letter(*tile, "N");
        }
    }
    EXPECT_EQ(run("spell NINJA"),
              "test:1: spell NINJA: expected a shown pool tile with the letter \"J\", found none");
}

TEST_F(QuestionScript, ReportsAnotherTitle) {
    open_question(1, 6);
    EXPECT_EQ(run("expect-title UP"),
              "test:1: expect-title UP: expected the title \"UP\", found \"NINJAGO\"");
}

}  // namespace
