// The solved-question popup: its pay, the booking of coins, stars, the daily challenge's count
// and the rating prompt's count, played headless.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Animator.hpp"
#include "game/progress/WinPopUp.hpp"
#include "tests/scenario/RewardFixture.hpp"

namespace {

using game::WinPopUp;
using reward::Reward;

TEST_F(Reward, ASolvedQuestionPaysSixtyCoinsAndAStarOnceTheCoinsHaveFlown) {
    open_question(1, 0);
    solve();
    EXPECT_EQ(game.text("money_t"), "60");
    EXPECT_TRUE(game.component<tt::Animator>("WinTable").get_bool("win"))
        << "the win decoration plays while the question stands solved";
    ok();
    game.frames(2);
    EXPECT_FALSE(game.component<tt::Animator>("WinTable").get_bool("win"))
        << "and stops with the next board";
    game.wait(1.0);
    EXPECT_EQ(coins(), 300.0f) << "nothing is booked while the coins fly";
    EXPECT_LT(std::stoi(game.text("money_t")), 60) << "the shown pay counts down";
    EXPECT_GT(testing_support::session().wallet.shown(), 300.0f) << "the balance counts up";
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 360.0f);
    EXPECT_EQ(testing_support::session().wallet.shown(), 360.0f);
    EXPECT_EQ(stars(), 1.0f);
    EXPECT_EQ(game.store().get_int("stars_loc_1"), 1);
    EXPECT_EQ(game.text("money_t_1"), "360");
    EXPECT_EQ(testing_support::session().win_popup.rate_int, 1);
    EXPECT_EQ(game.store().get_int("Day1TotalLevelsCompleted"), 1);
}

struct VideoCase {
    const char* name;
    bool watched;  // to its end, else closed early
    float paid;
};

class DoublingVideo : public Reward, public testing::WithParamInterface<VideoCase> {};

TEST_P(DoublingVideo, DoublesThePayOfThatQuestionOnlyWhenWatched) {
    const VideoCase& c = GetParam();
    game.wait(2.0);  // the demo ad networks have loaded
    open_question(1, 0);
    solve();
    game.tap("Reward");
    ASSERT_TRUE(game.visible("ad_video"));
    if (c.watched) {
        game.wait(5.2);
    } else {
        game.tap("ad_video_close");
    }
    game.frames(1);
    ASSERT_FALSE(game.visible("ad_video"));
    EXPECT_EQ(game.text("money_t"), c.watched ? "120" : "60");
    ok();
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 300.0f + c.paid);
    solve();
    ok();
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 360.0f + c.paid) << "the next question pays 60 again";
}

INSTANTIATE_TEST_SUITE_P(Videos, DoublingVideo,
                         testing::Values(VideoCase{"watched", true, 120.0f},
                                         VideoCase{"closed_early", false, 60.0f}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(Reward, ASecondPressOfOkPaysNothing) {
    open_question(1, 0);
    solve();
    ok();
    testing_support::live(testing_support::session().solved_popup)
        .OK_Button();  // the card is fading, but the press
                       // arrives
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 360.0f);
    EXPECT_EQ(stars(), 1.0f);
    EXPECT_EQ(testing_support::session().win_popup.rate_int, 1);
}

// A quick player solves the next question while the first one's pay still counts up: each OK
// books its own question, and the count-up reaches the sum of both.
TEST_F(Reward, EveryOkBooksItsOwnQuestionWhenTheNextIsSolvedDuringTheCountUp) {
    open_question(1, 0);
    solve();
    ok();
    game.wait(0.6);  // the lock is lifted; the first pay is still counting
    ASSERT_LT(testing_support::session().wallet.shown(), 360.0f);
    solve();
    ok();
    game.wait(2 * pay_arrives);
    EXPECT_EQ(coins(), 420.0f);
    EXPECT_EQ(stars(), 2.0f);
    EXPECT_EQ(game.store().get_int("stars_loc_1"), 2);
    EXPECT_EQ(testing_support::session().win_popup.rate_int, 2);
    EXPECT_EQ(game.store().get_int("Day1TotalLevelsCompleted"), 2);
}

// A quick player solves the next question while the last popup's doubled pay still counts
// down: the new popup shows its own pay from the moment it comes up.
TEST_F(Reward, TheNextPopupShowsItsOwnPayNotTheLastOnesCountdown) {
    game.wait(2.0);  // the demo ad networks have loaded
    open_question(1, 0);
    solve();
    game.tap("Reward");
    game.wait(5.2);
    ASSERT_EQ(game.text("money_t"), "120");
    ok();
    game.wait(0.6);
    ASSERT_GT(std::stoi(game.text("money_t")), 0) << "the doubled pay still counts down";
    solve();
    EXPECT_EQ(game.text("money_t"), "60");
    game.wait(1.0);
    EXPECT_EQ(game.text("money_t"), "60") << "and stays until OK";
}

// Coins granted or spent while a pay counts up stay granted or spent.
TEST_F(Reward, CoinsChangedWhileTheCoinsFlyAreKept) {
    open_question(1, 0);
    solve();
    ok();
    game.wait(1.0);
    testing_support::session().wallet.spend(100.0f);  // a hint bought
    EXPECT_EQ(coins(), 200.0f) << "the counter shows the spend at once";
    game.wait(0.5);
    testing_support::session().wallet.grant(500.0f);  // a gift opened
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 760.0f);
    EXPECT_EQ(testing_support::session().wallet.shown(), 760.0f);
}

// A hint bought while a pay counts up is checked against the balance that counts up, as ever;
// where the stored balance falls short, the rest is taken from the pay on its way, so neither
// the stored balance nor a counter shows less than zero, and the sum comes out right.
TEST_F(Reward, AHintPaidFromCoinsStillCountingUpNeverTakesTheBalanceBelowZero) {
    testing_support::session().wallet.settle(5.0f);
    open_question(1, 0);
    solve();
    ok();
    game.wait(0.9);  // the input lock is lifted; the pay counts up
    game.tap("But_1Podskazka");
    game.wait(0.4);
    ASSERT_GE(testing_support::session().wallet.shown(), 10.0f)
        << "the balance the hint is checked against";
    ASSERT_LT(coins(), 10.0f) << "the stored balance, which falls short";
    game.tap("But_1PodskazkaOn");
    EXPECT_EQ(coins(), 0.0f);
    game.frames(1);
    EXPECT_EQ(game.text("money_t_1"), "0");
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 55.0f) << "5 + 60 - 10";
    EXPECT_EQ(testing_support::session().wallet.shown(), 55.0f);
}

// A game stopped at any moment after a solve (the player switches apps, the system ends it)
// books the question at its next start, exactly once: the pay, the stars, the challenge count.
struct StopCase {
    const char* name;
    bool doubled;
    bool ok;       // OK was pressed before the stop
    double flown;  // seconds after OK
    float pay;
};

class StoppedAfterTheSolve : public Reward, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppedAfterTheSolve, IsBookedOnceAtTheNextStart) {
    const StopCase& c = GetParam();
    game.wait(2.0);  // the demo ad networks have loaded
    open_question(1, 0);
    solve();
    if (c.doubled) {
        game.tap("Reward");
        game.wait(5.2);
    }
    if (c.ok) {
        ok();
        game.wait(c.flown);
    }
    ASSERT_EQ(coins(), 300.0f) << "stopped before the booking";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        game.restart();
        EXPECT_EQ(coins(), 300.0f + c.pay);
        EXPECT_EQ(testing_support::session().wallet.shown(), 300.0f + c.pay);
        EXPECT_EQ(stars(), 1.0f);
        EXPECT_EQ(testing_support::session().global_script.stars, 1.0f);
        EXPECT_EQ(game.store().get_int("stars_loc_1"), 1);
        EXPECT_EQ(testing_support::session().global_script.stars_loc(1), 1);
        EXPECT_EQ(game.store().get_int("Day1TotalLevelsCompleted"), 1);
        EXPECT_EQ(game.store().get_int("1Loc_quest"), 1);
        EXPECT_EQ(game.text("money_t_2"), std::to_string(static_cast<int>(300.0f + c.pay)));
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, StoppedAfterTheSolve,
                         testing::Values(StopCase{"popup_open", false, false, 0.0, 60.0f},
                                         StopCase{"popup_open_doubled", true, false, 0.0, 120.0f},
                                         StopCase{"coins_flying", false, true, 0.1, 60.0f},
                                         StopCase{"counting_up", false, true, 1.0, 60.0f},
                                         StopCase{"counting_up_doubled", true, true, 3.0, 120.0f}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

// A paid skip stopped before its OK still earns its star, and no coins, at the next start.
TEST_F(Reward, APaidSkipStoppedBeforeItsOkBooksItsStarAtTheNextStart) {
    open_question(1, 3);
    game.tap("But_3Podskazka");
    game.wait(popup_opens);
    game.tap("But_3PodskazkaOn");
    game.wait(popup_opens);
    ASSERT_EQ(coins(), 200.0f) << "the skip is paid";
    game.restart();
    EXPECT_EQ(coins(), 200.0f);
    EXPECT_EQ(stars(), 1.0f);
    EXPECT_EQ(game.store().get_int("stars_loc_1"), 1);
    EXPECT_EQ(game.store().get_int("Day1TotalLevelsCompleted"), 0)
        << "the challenge counts solved questions only";
}

TEST_F(Reward, ASkippedQuestionBooksItsStarAtOkWithoutCoins) {
    open_question(1, 3);
    skip();
    EXPECT_FALSE(game.visible("icon_coins"));
    EXPECT_FALSE(game.visible("money_t"));
    ok();
    EXPECT_EQ(stars(), 1.0f) << "at once";
    EXPECT_EQ(game.store().get_int("stars_loc_1"), 1);
    EXPECT_EQ(testing_support::session().win_popup.rate_int, 1);
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 300.0f);
    EXPECT_EQ(game.store().get_int("Day1TotalLevelsCompleted"), 0)
        << "the challenge counts solved questions only";
    EXPECT_TRUE(game.object("icon_coins").active_self()) << "the next question shows its pay again";
}

TEST_F(Reward, AReplayedLocationRaisesItsOwnCountOnly) {
    game.store().set_int("loc1_agane", 1);
    game.store().set_int("loc11_agane", 0);
    open_question(1, 0);
    solve();
    ok();
    game.wait(pay_arrives);
    EXPECT_EQ(game.store().get_int("stars_loc_1"), 1);
    EXPECT_EQ(stars(), 0.0f);
    EXPECT_EQ(coins(), 360.0f) << "a replay still pays";
    open_question(11, 0);
    solve();
    ok();
    game.wait(pay_arrives);
    EXPECT_EQ(stars(), 1.0f) << "a location not replayed raises the global count";
}

TEST_F(Reward, TheCoinsFlyToTheCounterAndGo) {
    open_question(1, 0);
    solve();
    ok();
    game.wait(0.3);
    int flying = 0;
    game.engine().visit_all([&flying](tt::Object& o) {
        flying += o.name == "money" && o.active_in_hierarchy() ? 1 : 0;
    });
    EXPECT_EQ(flying, 6);
    game.wait(3.0);
    flying = 0;
    game.engine().visit_all([&flying](tt::Object& o) {
        flying += o.name == "money" && o.active_in_hierarchy() ? 1 : 0;
    });
    EXPECT_EQ(flying, 0) << "every coin has arrived and gone";
}

}  // namespace
