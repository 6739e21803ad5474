/*
 * Plays the question screen by tapping pool tiles and checks what right rows, wrong rows and
 * take-backs do to the board, the popup, the stored index and the tap locks. Many tests open index
 * 6 of location 1, NINJAGO, whose seven letters fill seven cells, so the last tap sets off the
 * check. Outcomes are read from the shared session and the store. Moves, the shake and the fades
 * need frames to pass, so the waits between steps decide which phase a check sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.hpp"
#include "engine/pictures/Picture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/hints/Podskazki.hpp"
#include "game/play/AllSymbolsScript.hpp"
#include "game/play/CurrCells.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/GridAnim.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "game/progress/WinPopUp.hpp"
#include "tests/scenario/QuestionPlayFixture.hpp"

namespace {

using game::AllSymbolsScript;
using question_play::QuestionPlay;

struct SpellCase {
    const char* name;
    const char* lang;
    int index;  // of location 1
    const char* title;
    // Counts letters, not bytes or spaces, since a space gets no cell: KUNG FU PANDA needs 4 + 2 +
    // 5 = 11.
    std::size_t cells;
};

class SpellTitle : public QuestionPlay, public testing::WithParamInterface<SpellCase> {};

TEST_P(SpellTitle, RightRowSolvesTheQuestionAndMovesTheIndexOn) {
    const SpellCase& c = GetParam();
    open_question(1, c.index, c.lang);
    ASSERT_EQ(board().currCartoonsName, c.title);
    ASSERT_EQ(board().CurrSymbols.size(), c.cells);

    spell(c.title);

    EXPECT_TRUE(testing_support::session().win_popup.start) << "the popup opens on the last letter";
    EXPECT_TRUE(testing_support::session().win_popup.win_popap_active);
    EXPECT_TRUE(testing_support::session().button_block.block);
    EXPECT_EQ(game.store().get_int("1Loc_quest"), c.index + 1) << "the index moves on before OK";
    EXPECT_TRUE(game.visible("Zatemnenie"));
    game.wait(0.2);
    EXPECT_EQ(game.text("cartoon_name"), c.title);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Titles, SpellTitle,
    testing::Values(SpellCase{"one_word_english", "eng", 6, "NINJAGO", 7},
                    SpellCase{"two_words_english", "eng", 0, "SPONGE BOB", 9},
                    SpellCase{"three_words_english", "eng", 38, "KUNG FU PANDA", 11},
                    SpellCase{"one_word_russian", "rus", 6, "НИНДЗЯГО", 8},
                    SpellCase{"two_words_russian", "rus", 0, "ГУБКА БОБ", 8},
                    SpellCase{"three_words_russian", "rus", 38, "КУНГ ФУ ПАНДА", 11}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

// at_home compares a tile's local position with startPos, while resting on a cell is judged by
// world position. Both views agree only if the tiles' parents add no offset or scale, which this
// test pins.
TEST_F(QuestionPlay, TilesRestWhereTheirWorldPositionIs) {
    open_question(1, 0);
    ASSERT_EQ(board().AllSymbols.size(), 32u);
    for (AllSymbolsScript* tile : board().AllSymbols) {
        EXPECT_EQ(tile->object().world_position(), tile->startPos) << tile->object().name;
        EXPECT_EQ(tile->object().transform.position, tile->startPos) << tile->object().name;
    }
}

// Enters through the location list instead of open_question, so no index is preset: the new game
// begins at question 0, and two solved titles bring the stored index to 2.
TEST_F(QuestionPlay, APlayerReachesTheQuestionFromTheLocationListAndSolvesIt) {
    game.enter_location(1);
    ASSERT_TRUE(game.visible("QuestionsUI"));
    EXPECT_EQ(board().currCartoonsName, "SPONGE BOB");
    spell("SPONGE BOB");
    EXPECT_TRUE(game.visible("Zatemnenie"));
    EXPECT_EQ(game.text("win_text"), "CORRECTLY");
    game.tap("OK_Button");
    // Taps are locked for half a second after OK, so the next title can be spelled only once that
    // has passed.
    game.wait(1.0);
    EXPECT_EQ(board().currCartoonsName, "GRAVITY FALLS");
    spell("GRAVITY FALLS");
    EXPECT_EQ(game.store().get_int("1Loc_quest"), 2);
}

TEST_F(QuestionPlay, OkBuildsTheNextQuestionAndLiftsTheLock) {
    open_question(1, 6);
    spell("NINJAGO");
    game.tap("OK_Button");
    EXPECT_FALSE(testing_support::session().win_popup.start);
    game.frames(1);
    EXPECT_EQ(board().currCartoonsName, "SHAUN THE SHEEP");
    EXPECT_TRUE(testing_support::session().button_block.block)
        << "the lock holds for half a second after OK";
    game.wait(0.6);
    EXPECT_FALSE(testing_support::session().button_block.block);
    EXPECT_FALSE(game.visible("Zatemnenie"));
    EXPECT_FALSE(game.visible("WinPopUpPanel"));
    spell("SHAUN THE SHEEP");
    // The index began at 6; NINJAGO made it 7 and this title makes it 8, which shows that the
    // second row was really served after the lock.
    EXPECT_EQ(game.store().get_int("1Loc_quest"), 8);
}

TEST_F(QuestionPlay, OverlayKeepsTheSolvedTitleWhileItFades) {
    open_question(1, 6);
    spell("NINJAGO");
    const tt::Image* shade = game.object("Zatemnenie").get<tt::Image>();
    ASSERT_NE(shade, nullptr);
    // Taken before OK as the reference for two checks: the alpha must fall below it during the
    // fade, and the next overlay must have the whole colour back.
    const tt::Color built = shade->color;
    game.tap("OK_Button");
    game.frames(3);
    EXPECT_EQ(board().currCartoonsName, "SHAUN THE SHEEP");
    EXPECT_EQ(game.text("cartoon_name"), "NINJAGO");
    game.wait(0.25);
    EXPECT_LT(shade->color.a, built.a) << "the overlay fades out";
    game.wait(0.5);
    EXPECT_FALSE(game.visible("Zatemnenie"));

    spell("SHAUN THE SHEEP");
    EXPECT_TRUE(game.visible("Zatemnenie"));
    EXPECT_EQ(shade->color, built) << "the next overlay shows as built";
    EXPECT_EQ(game.text("cartoon_name"), "SHAUN THE SHEEP");
}

TEST_F(QuestionPlay, WrongRowSendsTilesHomeShakesAndBlocksTapsForHalfASecond) {
    open_question(1, 6);
    // This is NINJAGO backwards, so the pool has a tile for each letter and only the order differs
    // from the title.
    spell("OGAJNIN");  // every cell filled, the letters in the wrong order
    EXPECT_FALSE(testing_support::session().win_popup.start);
    // Either flag counts as a shake under way, so the check does not depend on which of them is up
    // at this frame.
    EXPECT_TRUE(testing_support::session().grid_anim.start_anim ||
                testing_support::session().grid_anim.active);
    game.frames(6);
    EXPECT_NE(game.object("GridAnim").transform.rotation, 0.0f) << "the rows shake";

    AllSymbolsScript& probe = pool_tile("N");
    tap(probe);
    EXPECT_EQ(probe.state, 0) << "taps are ignored while the shake settles";

    // Outlasts the half-second block and lets the tiles finish their way home; at_home compares
    // position, scale and colour exactly and would fail on a tile still moving.
    game.wait(0.6);
    for (AllSymbolsScript* tile : board().AllSymbols) {
        EXPECT_TRUE(at_home(*tile)) << tile->object().name << " is back in the pool";
    }
    EXPECT_EQ(game.object("GridAnim").transform.rotation, 0.0f);
    tap(probe);
    EXPECT_EQ(probe.state, 1) << "a tap 0.6 s later is served";
}

// A quick player fills the row wrong again the moment the first shake lets go: the second
// shake blocks the taps for its own half second, and a tile tapped after it rests on its cell.
TEST_F(QuestionPlay, ASecondWrongRowRightAfterTheFirstBlocksForItsOwnHalfSecond) {
    open_question(1, 15);  // BOOBA
    fill_row_with_any_tiles();
    // Steps one frame at a time, for at most 60, so that the second row is filled as soon as the
    // first shake ends and not after a fixed wait.
    for (int i = 0; i < 60 && testing_support::session().grid_anim.active; ++i) {
        game.frames(1);
    }
    // All five taps land between two frames, as a fast pair of thumbs can.
    std::size_t placed = 0;
    for (AllSymbolsScript* tile : board().AllSymbols) {
        if (placed < board().CurrSymbols.size() && tile->state == 0) {
            ASSERT_TRUE(game.engine().tap(tile->object()));
            ++placed;
        }
    }
    game.frames(1);
    ASSERT_TRUE(testing_support::session().grid_anim.start_anim)
        << "the second row must be full and wrong";
    // Both rows took their five tiles from the front of the pool, so the last tile was in neither
    // and its state can change only through the taps below.
    AllSymbolsScript& probe = *board().AllSymbols.back();
    // Tapping after each frame would catch a block that ends too early, for example one still
    // timed from the first shake.
    for (int frame = 0; frame < 25; ++frame) {
        tap(probe);
        ASSERT_EQ(probe.state, 0) << "a tap " << frame + 1
                                  << " frames after the second wrong row must be ignored";
    }

    game.wait(0.5);
    tap(probe);
    game.wait(0.3);
    ASSERT_EQ(probe.state, 1);
    // The second shake emptied the row, so the first empty cell is cell 0; the wait before lets
    // the tile's move end.
    EXPECT_EQ(probe.object().world_position(), cell(0).object().world_position())
        << "a served tile rests on its cell";
}

TEST_F(QuestionPlay, LeavingTheScreenDuringTheShakeLeavesNoTapsBlocked) {
    open_question(1, 6);
    spell("OGAJNIN");
    game.wait(0.2);
    // The screen goes off 0.2 s into the half-second shake and stays off well past its end. A
    // block that only a running shake could lift would still be there on the return.
    game.object("QuestionsUI").set_active(false);
    game.wait(1.0);
    game.object("QuestionsUI").set_active(true);
    game.frames(1);
    AllSymbolsScript& tile = pool_tile("N");
    tap(tile);
    EXPECT_EQ(tile.state, 1);
}

TEST_F(QuestionPlay, TheLockIsLiftedAfterOkEvenWhenTheScreenSwitchesAway) {
    open_question(1, 6);
    spell("NINJAGO");
    game.tap("OK_Button");
    // The panel goes off right after OK, while the lock still holds, so lifting the lock and
    // hiding the overlay must not depend on this panel being active.
    game.object("QuestionsUI").set_active(false);
    game.wait(0.6);
    EXPECT_FALSE(testing_support::session().button_block.block);
    EXPECT_FALSE(game.visible("Zatemnenie"));
}

TEST_F(QuestionPlay, WrongRowBringsBackHiddenDecoys) {
    open_question(1, 6);
    game::Podskazki& hints = testing_support::live(testing_support::session().hints);
    ASSERT_FALSE(hints.wrong_letters.empty());
    // The title does not need this tile, so OGAJNIN can still be spelled with it hidden.
    AllSymbolsScript* hidden = hints.wrong_letters.front();
    hidden->object().set_active(false);
    spell("OGAJNIN");
    EXPECT_TRUE(hidden->object().active_self());
}

TEST_F(QuestionPlay, ANewTileFillsTheGapLeftInTheMiddle) {
    open_question(1, 6);
    spell("NIN");
    AllSymbolsScript* middle = in_cell(1);
    ASSERT_NE(middle, nullptr);
    tap(*middle);
    EXPECT_EQ(in_cell(1), nullptr);
    AllSymbolsScript& next = pool_tile("J");
    tap(next);
    EXPECT_EQ(in_cell(1), &next) << "the first empty cell, not the end of the row";
    EXPECT_EQ(in_cell(3), nullptr);
}

TEST_F(QuestionPlay, WithEveryCellFilledAPoolTapDoesNothing) {
    open_question(1, 6);
    spell("NINJAGO");
    // The overlay covers the pool now; the tile's own rule backs it up.
    AllSymbolsScript& spare =
        *testing_support::live(testing_support::session().hints).wrong_letters.front();
    game.press_directly(spare.object().name);
    EXPECT_EQ(spare.state, 0);
}

TEST_F(QuestionPlay, TheOverlayKeepsTapsOffTheBoardWhileThePopupIsOpen) {
    open_question(1, 6);
    spell("NINJAGO");
    const tt::Vec2 on_a_tile = cell(0).object().world_position().xy();
    const tt::Object* hit = game.engine().hit_test(on_a_tile);
    // A miss is turned into an empty name, so the test fails with a readable comparison instead of
    // reading through a null pointer.
    EXPECT_EQ(hit != nullptr ? hit->name : "", "Zatemnenie");
}

TEST_F(QuestionPlay, CaseMatters) {
    open_question(1, 6);
    // The title changes after the board is built, so tiles and cells still fit NINJAGO and only
    // the comparison of the finished row meets the mixed case.
    board().currCartoonsName = "Ninjago";
    spell("NINJAGO");
    EXPECT_FALSE(testing_support::session().win_popup.start);
    EXPECT_TRUE(testing_support::session().grid_anim.start_anim ||
                testing_support::session().grid_anim.active);
}

TEST_F(QuestionPlay, ADecoyWithTheRightLetterCounts) {
    open_question(1, 6);
    AllSymbolsScript* decoy =
        testing_support::live(testing_support::session().hints).wrong_letters.front();
    // The decoy takes cell 0 as the first N and the other six letters follow, so the row is judged
    // by the letters shown, not by which tiles show them.
    board().put_letter(*decoy, "N");
    tap(*decoy);
    spell("INJAGO");
    EXPECT_TRUE(testing_support::session().win_popup.start);
}

TEST_F(QuestionPlay, ATapDuringTheTilesOwnMoveEndsInThePool) {
    open_question(1, 6);
    AllSymbolsScript& tile = pool_tile("N");
    tap(tile);
    ASSERT_EQ(tile.state, 1);
    // The state turns to 1 at the tap itself, before the move is over, so this second tap already
    // counts as taking the tile back.
    tap(tile);
    game.wait(0.4);
    EXPECT_TRUE(at_home(tile));
    EXPECT_EQ(in_cell(0), nullptr);
}

TEST_F(QuestionPlay, APlacedTileSitsOnItsCell) {
    open_question(1, 6);
    AllSymbolsScript& tile = pool_tile("N");
    tap(tile);
    game.wait(0.4);
    // Only x and y are compared, so the tile may stand at another depth than its cell.
    EXPECT_EQ(tile.object().world_position().xy(), cell(0).object().world_position().xy());
    EXPECT_EQ(tile.object().transform.scale, AllSymbolsScript::cell_scale);
    EXPECT_EQ(tile.label()->color, AllSymbolsScript::cell_color);
}

TEST_F(QuestionPlay, SolvedQuestionIsNotAskedAgainAfterARestart) {
    open_question(1, 6);
    spell("NINJAGO");
    // OK was not pressed, so the next question can come up only if index 7 was stored at the
    // moment of solving. The session's location is set again by hand below.
    game.restart();
    testing_support::session().global_script.curr_loc = 1;
    board().RefreshCartoons();
    EXPECT_EQ(board().currCartoonsName, "SHAUN THE SHEEP");
}

TEST_F(QuestionPlay, ANewBoardTakesBackPlacedTilesAndShowsHiddenDecoys) {
    open_question(1, 6);
    spell("NIN");
    AllSymbolsScript* hidden =
        testing_support::live(testing_support::session().hints).wrong_letters.front();
    hidden->object().set_active(false);
    open_question(1, 0);
    game.wait(0.4);
    EXPECT_TRUE(hidden->object().active_self());
    for (AllSymbolsScript* tile : board().AllSymbols) {
        EXPECT_TRUE(at_home(*tile)) << tile->object().name;
    }
    EXPECT_EQ(board().CurrSymbols.size(), 9u);
    // SPONGE BOB is split at its space over two grids, 6 + 3 = 9 cells, and the grid that held the
    // single word must end up empty.
    EXPECT_EQ(game.object("CurrCellsGrid1").children().size(), 6u);
    EXPECT_EQ(game.object("CurrCellsGrid2").children().size(), 3u);
    EXPECT_TRUE(game.object("CurrCellsGrid").children().empty()) << "the old cells are gone";
}

TEST_F(QuestionPlay, LastQuestionOfLocationTenLeadsToTheEndBoard) {
    std::shared_ptr<tt::Picture> end_picture = tt::Picture::solid(4, 4, 0xff00ffff, "end");
    // The loader hands out the same shared picture that the test keeps, so the pointer comparison
    // at the end proves that this very picture is on show.
    game.engine().resources().add(
        "pack:end", [end_picture](const std::string&, std::string*) { return end_picture; });
    // Index 29 is the last question, so solving it leads to index 30, and the end picture must be
    // installed there before play gets that far.
    board().catalogue(10)->install_picture(30, "pack:end");
    open_question(10, 29);
    spell(board().currCartoonsName);
    EXPECT_EQ(game.store().get_int("10Loc_quest"), 30);

    game.tap("OK_Button");
    game.frames(2);
    EXPECT_EQ(board().currCartoonsName, "");
    EXPECT_TRUE(board().CurrSymbols.empty());
    // With an empty title no letter is needed, so the whole pool counts as wrong letters.
    EXPECT_EQ(testing_support::live(testing_support::session().hints).wrong_letters.size(),
              board().AllSymbols.size());
    EXPECT_EQ(board().currCartoonsPhoto->picture, end_picture);
}

}  // namespace
