// The seven-day gift and challenge, played headless: the gift opens once a day and a day's gift
// not taken is gone; the challenge counts solved questions by day and pays each claim once.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "game/progress/DailyChallengeManager.hpp"
#include "game/progress/WinPopUp.hpp"
#include "tests/scenario/RewardFixture.hpp"

namespace {

using reward::Reward;

constexpr double hours_per_day = 24.0;

class Daily : public Reward {
protected:
    // Starts the game again on the same store, `days` days after the first start.
    void come_back_after(double days) { game.restart_after(days * hours_per_day); }
    bool pressable(const std::string& name) {
        return game.component<tt::Button>(name).interactable;
    }
    void open_gift() {
        game.tap("GiveReward");
        game.wait(3.6);  // the box opens
    }
};

TEST_F(Daily, TheGiftPaysOnceADay) {
    ASSERT_TRUE(pressable("GiveReward"));
    EXPECT_FALSE(game.visible("rewardText"));
    game.tap("GiveReward");
    game.wait(0.6);
    EXPECT_TRUE(game.visible("coinsDisplayPanel"));
    game.wait(3.0);
    EXPECT_FALSE(game.visible("coinsDisplayPanel")) << "the opening ends after 3.5 s";
    EXPECT_EQ(coins(), 800.0f);
    EXPECT_FALSE(pressable("GiveReward"));
    EXPECT_TRUE(game.visible("rewardText"));
    open_gift();
    EXPECT_EQ(coins(), 800.0f) << "a second press pays nothing";

    come_back_after(0.9);
    EXPECT_FALSE(pressable("GiveReward")) << "still day 1";
    come_back_after(1.0);
    ASSERT_TRUE(pressable("GiveReward"));
    open_gift();
    EXPECT_EQ(coins(), 1800.0f) << "day 2 pays 1000";
}

TEST_F(Daily, AGiftNotTakenOnItsDayIsLost) {
    come_back_after(3.0);  // day 4, no gift taken on days 1 to 3
    open_gift();
    EXPECT_EQ(coins(), 2300.0f) << "day 4's 2000 only";
    EXPECT_EQ(game.store().get_int("Day4DailyRewardCompleted"), 1);
    EXPECT_FALSE(game.store().has("Day3DailyRewardCompleted"));
}

TEST_F(Daily, AfterTheSeventhDayTheGiftOffersNothing) {
    come_back_after(7.0);
    open_gift();
    EXPECT_EQ(coins(), 300.0f);
    EXPECT_FALSE(pressable("GiveReward"));
}

struct CountCase {
    const char* name;
    double days;  // since the first start
    int day;      // of the challenge, 1 to 7; 8 for a day after the seventh
    int stored;   // questions counted earlier that day
    int solved;
    int counted;  // the day's count afterwards
    bool task_done;
};

class ChallengeCount : public Daily, public testing::WithParamInterface<CountCase> {};

TEST_P(ChallengeCount, CountsTheDaysSolvedQuestions) {
    const CountCase& c = GetParam();
    const std::string key = "Day" + std::to_string(c.day) + "TotalLevelsCompleted";
    game.store().set_int(key, c.stored);
    come_back_after(c.days);
    open_question(1, 0);
    for (int i = 0; i < c.solved; ++i) {
        solve();
        ok();
        game.wait(pay_arrives);
    }
    EXPECT_EQ(game.store().get_int(key), c.counted);
    EXPECT_EQ(game.store().get_int("Day" + std::to_string(c.day) + "TaskeCompleted"),
              c.task_done ? 1 : 0);
    if (c.day <= game::DailyChallengeManager::days) {
        EXPECT_EQ(pressable("ClaimCoins_" + std::to_string(c.day - 1)), c.task_done)
            << "a finished task can be claimed";
    }
}

INSTANTIATE_TEST_SUITE_P(Days, ChallengeCount,
                         testing::Values(CountCase{"day_1_stops_at_5", 0.0, 1, 4, 2, 5, true},
                                         CountCase{"day_1_short_of_5", 0.5, 1, 2, 2, 4, false},
                                         CountCase{"day_2_counts_past_10", 1.0, 2, 9, 2, 11, true},
                                         CountCase{"day_7_from_its_stored_count", 6.5, 7, 33, 1, 34,
                                                   false},
                                         CountCase{"day_8_counts_nothing", 7.0, 8, 0, 1, 0, false}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

struct BarCase {
    const char* name;
    double days;  // since the first start
    int day;      // of the challenge, 1 to 7
    float bar;    // after one solved question
};

class ChallengeBar : public Daily, public testing::WithParamInterface<BarCase> {};

// The panel was set up when the game started; its day's count and bar still follow each
// solved question of that day.
TEST_P(ChallengeBar, FollowsEachSolvedQuestionOfItsDay) {
    const BarCase& c = GetParam();
    come_back_after(c.days);
    open_question(1, 0);
    solve();
    ok();
    game.wait(pay_arrives);
    const std::string day = std::to_string(c.day);
    EXPECT_EQ(game.text("dayTasksCompletedText_" + day), "1");
    EXPECT_FLOAT_EQ(game.component<tt::ProgressBar>("dayFillImage_" + day).value(), c.bar);
}

INSTANTIATE_TEST_SUITE_P(Days, ChallengeBar,
                         testing::Values(BarCase{"day_1", 0.0, 1, 1.0f / 5},
                                         BarCase{"day_2", 1.0, 2, 1.0f / 10},
                                         BarCase{"day_7", 6.5, 7, 1.0f / 35}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(Daily, AClaimPaysItsAmountOnceAndStaysClaimed) {
    game.store().set_int("Day3TotalLevelsCompleted", 15);
    game.store().set_int("Day3TaskeCompleted", 1);
    come_back_after(5.0);  // a finished task can be claimed on any later day
    game.tap("dayly_button");
    game.wait(0.4);
    EXPECT_EQ(game.text("dayTasksCompletedText_3"), "15");
    ASSERT_TRUE(pressable("ClaimCoins_2"));
    EXPECT_FALSE(pressable("ClaimCoins_1")) << "a task not finished cannot be claimed";
    game.tap("ClaimCoins_2");
    EXPECT_EQ(coins(), 1200.0f) << "day 3 pays 900";
    EXPECT_EQ(game.store().get_int("Day3TaskeCompletedClaimed"), 1);
    EXPECT_FALSE(game.store().has("Day2TaskeCompletedClaimed")) << "only that day is marked";
    game.tap("ClaimCoins_2");
    EXPECT_EQ(coins(), 1200.0f) << "a claim pays once";

    come_back_after(5.0);
    EXPECT_FALSE(pressable("ClaimCoins_2")) << "claimed for good";
    EXPECT_EQ(game.component<tt::Image>("ClaimCoins_2").picture,
              game.component<game::DailyChallengeManager>("daily_challenge").claimedSprite);
}

}  // namespace
