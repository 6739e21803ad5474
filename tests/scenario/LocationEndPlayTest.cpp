// Locations end and restart through real play: the moments of their end, the end of a location
// whose last question was solved just before the game stopped, of one left past its last question
// without its last star, and a whole location played from its first question.
#include <gtest/gtest.h>

#include <string>

#include "game/play/FirstGameScreen.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "game/state/Locations.hpp"
#include "game/state/StoreKeys.hpp"
#include "tests/scenario/RewardFixture.hpp"

namespace {

using reward::Reward;

class LocationEndPlay : public Reward {
protected:
    // Location `loc` stands at question `index` with `stars` stars, its pack installed.
    void prepare(int loc, int index, int stars) {
        game.store().set_int(game::keys::quest(loc), index);
        game.store().set_int(game::keys::stars_loc(loc), stars);
        testing_support::session().global_script.stars_loc(loc) = stars;
        if (loc >= 2 && loc <= 10) {
            game.store().set_string("loc" + std::to_string(loc) + "_download", "yes");
        }
    }
    int completed(int loc) {
        return game.store().get_int("loc" + std::to_string(loc) + "_complited");
    }
    // From the list, the finished location's restart popup restarts it.
    void expect_restart_from_the_list(int loc) {
        const std::string n = std::to_string(loc);
        ASSERT_TRUE(game.visible("LocationUI"));
        ASSERT_FALSE(game.visible("QuestionsUI"));
        if (!game.visible("pop_up_restart")) {  // an entry that ended the location opened it
            game.tap("Button_Loc" + n);
        }
        ASSERT_TRUE(game.visible("pop_up_restart")) << "the finished location offers its restart";
        game.tap("RestartLoc");
        EXPECT_EQ(completed(loc), 0);
        EXPECT_EQ(game.store().get_int("loc" + n + "_agane"), 1);
        EXPECT_EQ(game.store().get_int(game::keys::quest(loc)), 0);
        EXPECT_EQ(testing_support::session().global_script.stars_loc(loc), 0);
        game.wait(1.1);
        game.tap("Button_Loc" + n);
        game.wait_for_screen();
        EXPECT_TRUE(game.visible("QuestionsUI")) << "the restarted location plays again";
        EXPECT_EQ(board().currCartoonsName, board().catalogue(loc)->CartoonNameEng[0]);
    }
};

struct EndCase {
    const char* name;
    int loc;
    int index;  // of the last question
    int stars;  // before it
    bool ends_at_ok;
};

class EndMoment : public LocationEndPlay, public testing::WithParamInterface<EndCase> {};

TEST_P(EndMoment, TheLastAnswerEndsTheLocationWhenItsStarsSay) {
    const EndCase& c = GetParam();
    prepare(c.loc, c.index, c.stars);
    game.enter_location(c.loc);
    ASSERT_TRUE(game.visible("QuestionsUI"));
    solve();
    ok();
    EXPECT_EQ(completed(c.loc), c.ends_at_ok ? 1 : 0) << "at OK";
    game.wait(0.6);
    EXPECT_EQ(game.visible("LocationUI"), c.ends_at_ok);
    game.wait(pay_arrives);
    EXPECT_EQ(completed(c.loc), 1) << "once the star is booked";
    EXPECT_EQ(testing_support::session().global_script.stars_loc(c.loc), c.stars + 1);
    game.wait(0.6);
    expect_restart_from_the_list(c.loc);
}

INSTANTIATE_TEST_SUITE_P(
    Locations, EndMoment,
    testing::Values(EndCase{"full_length_after_its_fiftieth_star", 4, 49, 49, false},
                    EndCase{"different_at_the_ok_of_its_thirtieth", 10, 29, 29, true},
                    EndCase{"all_in_one_at_the_ok_of_its_thirtieth", 11, 29, 29, true}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

// The player solves the last question and quits before OK: the next start books its star and
// ends the location, as the count-up would have ended it.
TEST_F(LocationEndPlay, ALastQuestionSolvedJustBeforeQuittingEndsTheLocationAtTheNextStart) {
    prepare(1, 49, 49);
    game.enter_location(1);
    solve();
    game.restart();
    EXPECT_EQ(game.store().get_int("1Loc_quest"), 50);
    EXPECT_EQ(game.store().get_int("stars_loc_1"), 50);
    EXPECT_EQ(completed(1), 1);
    game.tap("go_location_screen");
    game.wait_for_screen();
    expect_restart_from_the_list(1);
}

struct StuckCase {
    const char* name;
    int loc;
    int index;
    bool ends;
};

class PastLastQuestion : public LocationEndPlay, public testing::WithParamInterface<StuckCase> {};

TEST_P(PastLastQuestion, EndsOnEntryOnlyAtTheEndOfItsCatalogue) {
    const StuckCase& c = GetParam();
    prepare(c.loc, c.index, c.index - 1);
    game.enter_location(c.loc);
    EXPECT_EQ(completed(c.loc), c.ends ? 1 : 0);
    EXPECT_EQ(game.visible("pop_up_restart"), c.ends);
    EXPECT_EQ(game.visible("QuestionsUI"), !c.ends);
}

INSTANTIATE_TEST_SUITE_P(Locations, PastLastQuestion,
                         testing::Values(StuckCase{"cartoons_at_50", 1, 50, true},
                                         StuckCase{"cartoons_at_49", 1, 49, false},
                                         StuckCase{"anime_at_50", 9, 50, true},
                                         StuckCase{"different_at_30", 10, 30, true},
                                         StuckCase{"different_at_29", 10, 29, false},
                                         StuckCase{"all_in_one_plays_on_at_30", 11, 30, false}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(LocationEndPlay, AWholeLocationPlayedFromItsFirstQuestion) {
    game.enter_location(1);
    const int size = game::locations::size(1);
    for (int i = 0; i < size; ++i) {
        ASSERT_EQ(board().currCartoonsName, board().catalogue(1)->CartoonNameEng[i]);
        solve();
        ok();
        game.wait(pay_arrives);
        if (game.visible("rate_popUp")) {
            game.tap("ButClose");
            game.wait(1.1);
        }
    }
    EXPECT_EQ(completed(1), 1);
    EXPECT_EQ(game.store().get_float("stars"), 50.0f);
    EXPECT_EQ(game.store().get_int("stars_loc_1"), 50);
    EXPECT_EQ(coins(), 300.0f + 50 * 60.0f);
    EXPECT_EQ(game.text("t_stars_1"), "50/50");
    expect_restart_from_the_list(1);
    EXPECT_EQ(game.store().get_float("stars"), 50.0f) << "a restart keeps the global stars";
}

}  // namespace
