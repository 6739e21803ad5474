// The end of a location, its restart popup and the restart, played headless.
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/ScriptRunner.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/progress/WinPopUp.hpp"
#include "game/scene/ScriptCommands.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::GameHarness;

// Each test gets a fixture, and so a harness, of its own. SetUp leaves the game started with
// English chosen, so a test that wants another language has to switch from there. Most tests then
// shape a location's state directly through the store or the session and drive only the step they
// are about.
class Completion : public testing::Test {
protected:
    void SetUp() override {
        game.start();
        game.tap("StartChangeLang_eng");
    }
    void open_list() {
        game.tap("go_location_screen");
        game.wait_for_screen();
    }
    // Sets only the completion flag; stars, question index and replay flag stay as they were.
    // finish(7), for instance, writes 1 to loc7_complited and nothing else.
    void finish(int loc) { game.store().set_int("loc" + std::to_string(loc) + "_complited", 1); }

    GameHarness game;
};

struct PopupCase {
    const char* name;
    const char* lang;
    int loc;
    const char* title;
    const char* message;
    const char* button;
};

class RestartPopup : public Completion, public testing::WithParamInterface<PopupCase> {};

// The flag is written after the list is already open, so the popup appears only if the location's
// button reads the store at the tap. The language, by contrast, is switched before the list is
// opened.
TEST_P(RestartPopup, TellsWhichLocationWasPassed) {
    const PopupCase& c = GetParam();
    // SetUp has already chosen English, so only the Russian cases need the switch; the English
    // ones go straight to the list.
    if (std::string(c.lang) == "rus") {
        game.tap("but_lang");
    }
    open_list();
    finish(c.loc);
    game.tap("Button_Loc" + std::to_string(c.loc));
    ASSERT_TRUE(game.visible("pop_up_restart"));
    EXPECT_EQ(game.text("name_pop_up_t"), c.title);
    EXPECT_EQ(game.text("pop_up_t"), c.message);
    EXPECT_EQ(game.text("but_t"), c.button);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RestartPopup,
    testing::Values(PopupCase{"russian_3", "rus", 3, "Локация пройдена",
                              "Вы прошли локацию 'Мультфильмы 90ых'!", "заново"},
                    PopupCase{"russian_11", "rus", 11, "Локация пройдена",
                              "Вы прошли локацию 'Все смешано'!", "заново"},
                    PopupCase{"english_1", "eng", 1, "Location passed",
                              "You passed the location 'Cartoons'!", "restart"},
                    PopupCase{"english_11", "eng", 11, "Location passed",
                              "You passed the location 'All-In-One'!", "restart"}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(Completion, NoPopupForALocationInPlay) {
    open_list();
    game.store().set_string("loc5_download", "yes");
    // Called directly rather than through the location's button, so the refusal checked here is
    // that of open_popup itself, whose only reason to refuse is the missing completion flag.
    game.component<game::RestartLocations>("RestartLocations").open_popup(5);
    EXPECT_FALSE(game.visible("pop_up_restart"));
}

TEST_F(Completion, RestartSetsTheLocationBackAndKeepsTheRest) {
    open_list();
    finish(2);
    // Everything the restart must clear starts at a value other than zero, otherwise the zeros
    // expected below would prove nothing.
    game.store().set_int("2Loc_quest", 50);
    game.store().set_int("stars_loc_2", 50);
    // The location's stars are held twice, in the store and in the running session. Both are set
    // and both are checked, because a restart that cleared only one would leave the list and the
    // saved game disagreeing.
    testing_support::session().global_script.stars_loc(2) = 50;
    game.store().set_float("stars", 61.0f);
    game.store().set_float("money", 940.0f);
    game.store().set_string("loc2_download", "yes");
    game.tap("Button_Loc2");
    game.tap("RestartLoc");

    EXPECT_EQ(game.store().get_int("loc2_complited"), 0);
    EXPECT_EQ(game.store().get_int("loc2_agane"), 1);
    EXPECT_EQ(game.store().get_int("2Loc_quest"), 0);
    EXPECT_EQ(game.store().get_int("stars_loc_2"), 0);
    EXPECT_EQ(testing_support::session().global_script.stars_loc(2), 0);
    EXPECT_EQ(game.store().get_float("stars"), 61.0f) << "the global star count stays";
    EXPECT_EQ(game.store().get_float("money"), 940.0f) << "the coins stay";
    EXPECT_EQ(game.store().get_string("loc2_download"), "yes") << "the pack stays installed";
    EXPECT_EQ(game.store().get_int("loc3_agane"), 0) << "other locations keep their replay flags";

    // The two waits bracket the closing time: at 0.9 s after the tap the popup is still up, at 1.1
    // s it is gone.
    game.wait(0.9);
    EXPECT_TRUE(game.visible("pop_up_restart")) << "the popup closes for a second";
    game.wait(0.2);
    EXPECT_FALSE(game.visible("pop_up_restart"));
    // The same button that offered the restart now enters the location, since its completion flag
    // is back to 0.
    game.tap("Button_Loc2");
    EXPECT_EQ(testing_support::session().global_script.curr_loc, 2)
        << "the next entry plays the location again";
    const game::FirstGameScreen& board = testing_support::live(testing_support::session().board);
    EXPECT_EQ(board.currCartoonsName, board.catalogue(2)->CartoonNameEng[0])
        << "from its first question";
}

// The popup is opened while the flag is 1, then the flag is taken away beneath it. The restart
// must look at the flag again when pressed: question index 12 stays and no replay flag is set, yet
// the popup still closes.
TEST_F(Completion, RestartOfALocationInPlayOnlyCloses) {
    open_list();
    finish(4);
    game.tap("Button_Loc4");
    game.store().set_int("loc4_complited", 0);  // restarted meanwhile
    game.store().set_int("4Loc_quest", 12);
    game.tap("RestartLoc");
    EXPECT_EQ(game.store().get_int("4Loc_quest"), 12);
    EXPECT_EQ(game.store().get_int("loc4_agane"), 0);
    game.wait(1.1);
    EXPECT_FALSE(game.visible("pop_up_restart"));
}

TEST_F(Completion, CloseHidesThePopupOnlyAfterItsAnimation) {
    open_list();
    finish(1);
    game.tap("Button_Loc1");
    game.tap("Close");
    game.wait(0.5);
    game.tap("Button_Loc1");  // opened again while it was closing
    game.wait_for_screen();
    EXPECT_TRUE(game.visible("pop_up_restart")) << "the earlier close does not hide the new popup";
}

TEST_F(Completion, EndSignalBringsTheListAndClearsItselfAfterAFifthOfASecond) {
    game.tap("go_location_screen");
    game.wait_for_screen();
    game.tap("Button_Loc1");
    game.wait_for_screen();
    ASSERT_TRUE(game.visible("QuestionsUI"));
    // The end of a location can arrive while the buttons are locked, so the return to the list
    // must work in spite of the lock.
    testing_support::session().button_block.block = true;  // a solved question waits for its popup
    testing_support::session().restart_locations.end_loc = true;
    // After 0.15 s the signal must still stand, and after 0.25 s in all it must be gone, which
    // brackets the 0.2 s on both sides.
    game.wait(0.15);
    EXPECT_TRUE(testing_support::session().restart_locations.end_loc);
    game.wait(0.1);
    EXPECT_FALSE(testing_support::session().restart_locations.end_loc)
        << "cleared 0.2 s after the first frame that saw it";
    game.wait_for_screen();
    EXPECT_TRUE(game.visible("LocationUI"));
    EXPECT_FALSE(game.visible("QuestionsUI"));
}

TEST_F(Completion, FlagsSurviveASecondStart) {
    finish(7);
    game.store().set_int("loc9_agane", 1);
    game.restart();
    EXPECT_EQ(game.store().get_int("loc7_complited"), 1);
    EXPECT_EQ(game.store().get_int("loc9_agane"), 1);
    EXPECT_EQ(game.store().get_int("loc8_complited"), 0);
    // Asks whether the key exists, not what it holds: a zero read back would not show that the
    // start had written it.
    EXPECT_TRUE(game.store().has("loc11_agane")) << "missing flags are created at start";
}

// The session is set as if the player were in location 11 with 29 stars, and the OK-time check is
// called by itself. No star is added on the way, so the list goes on showing 29 although the
// location is finished.
TEST_F(Completion, ASkippedTwentyNinthQuestionEndsTheAllInOneLocation) {
    open_list();
    testing_support::session().global_script.curr_loc = 11;
    testing_support::session().global_script.stars_loc(11) =
        29;  // the skip's star is booked at its OK
    testing_support::live(testing_support::session().solved_popup).check_completion_at_ok();
    game.wait_for_screen();
    EXPECT_EQ(game.store().get_int("loc11_complited"), 1);
    EXPECT_EQ(game.text("t_stars_11"), "29/50") << "it ends one question short of thirty";
}

TEST_F(Completion, TheOkOfTheThirtiethAnswerEndsTheAllInOneLocation) {
    open_list();
    testing_support::session().global_script.stars_loc(11) =
        29;  // the thirtieth question's star is still to come
    game.tap("Button_Loc11");
    game.wait_for_screen();
    tt::ScriptRunner player(game.engine());
    game::register_game_script_commands(player, game.engine());
    // Spelling the name the board is asking for solves the question whichever one it is, so the
    // test does not depend on the catalogue's order. An empty result means the script ran without
    // an error.
    ASSERT_EQ(player.run("spell " +
                         testing_support::live(testing_support::session().board).currCartoonsName),
              std::nullopt);
    game.wait(0.5);
    ASSERT_TRUE(game.visible("OK_Button")) << "the solved-question popup is up";
    game.tap("OK_Button");
    // Read straight after the tap, before any further wait: the completion must come from the OK
    // itself with the count still at 29.
    EXPECT_EQ(game.store().get_int("loc11_complited"), 1) << "ended at OK, before its star";
    game.wait(0.7);
    EXPECT_TRUE(game.visible("LocationUI"));
    EXPECT_FALSE(game.visible("QuestionsUI"));
    EXPECT_FALSE(testing_support::session().button_block.block)
        << "the lock is lifted, although the popup's screen was hidden meanwhile";
}

struct EndCase {
    const char* name;
    int loc;
    int stars;
    bool at_ok;  // the OK-time check, else Check_From_Complited_Location
    bool ends;
};

class LocationEnd : public Completion, public testing::WithParamInterface<EndCase> {};

// No location is entered; the current location and its stars are put into the session and one
// check is called. No frame runs between the call and the expectations, so the end signal is read
// before its own timer can clear it.
TEST_P(LocationEnd, EndsExactlyAtItsTarget) {
    const EndCase& c = GetParam();
    testing_support::session().global_script.curr_loc = c.loc;
    testing_support::session().global_script.stars_loc(c.loc) = c.stars;
    auto& popup = testing_support::live(testing_support::session().solved_popup);
    if (c.at_ok) {
        popup.check_completion_at_ok();
    } else {
        popup.Check_From_Complited_Location();
    }
    const std::string key = "loc" + std::to_string(c.loc) + "_complited";
    EXPECT_EQ(game.store().get_int(key), c.ends ? 1 : 0);
    EXPECT_EQ(testing_support::session().restart_locations.end_loc, c.ends);
}

// The star-time check wants the exact target: 50 for location 4 and 30 for locations 10 and 11, so
// 51 or 31 does not end them. The OK-time check runs before the question's star is booked, so
// locations 10 and 11 already end at 29 there, and location 10 also at 30, while location 4 still
// needs 50. With 29 stars in location 10, therefore, OK ends it and the star-time check does not.
INSTANTIATE_TEST_SUITE_P(
    Targets, LocationEnd,
    testing::Values(
        EndCase{"loc4_star_49", 4, 49, false, false}, EndCase{"loc4_star_50", 4, 50, false, true},
        EndCase{"loc4_star_51", 4, 51, false, false}, EndCase{"loc4_ok_49", 4, 49, true, false},
        EndCase{"loc4_ok_50", 4, 50, true, true}, EndCase{"loc10_star_29", 10, 29, false, false},
        EndCase{"loc10_star_30", 10, 30, false, true}, EndCase{"loc10_ok_28", 10, 28, true, false},
        EndCase{"loc10_ok_29", 10, 29, true, true}, EndCase{"loc10_ok_30", 10, 30, true, true},
        EndCase{"loc11_star_30", 11, 30, false, true},
        EndCase{"loc11_star_31", 11, 31, false, false}, EndCase{"loc11_ok_28", 11, 28, true, false},
        EndCase{"loc11_ok_29", 11, 29, true, true}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(Completion, TheEndOfALocationReturnsToTheList) {
    open_list();
    game.tap("Button_Loc1");
    game.wait_for_screen();
    ASSERT_TRUE(game.visible("QuestionsUI"));
    testing_support::session().global_script.stars_loc(1) = 50;
    testing_support::session().button_block.block =
        true;  // the popup's OK has not lifted the lock yet
    // Fifty stars is location 1's target, so this call marks it finished and raises the end
    // signal. The screen changes only in the frames that follow, hence the wait before looking.
    testing_support::live(testing_support::session().solved_popup).Check_From_Complited_Location();
    game.wait_for_screen();
    EXPECT_TRUE(game.visible("LocationUI"));
    EXPECT_FALSE(game.visible("QuestionsUI"));
    EXPECT_FALSE(testing_support::session().restart_locations.end_loc);
    // The same button that entered the location at the start of the test must now lead to the
    // popup, because the completion flag has been set in between.
    game.tap("Button_Loc1");
    EXPECT_TRUE(game.visible("pop_up_restart")) << "a finished location offers its restart";
    game.wait_for_screen();
    EXPECT_TRUE(game.visible("LocationUI")) << "and does not open again";
}

}  // namespace
