// The short messages that say why a tap could not work: the gift already taken, a challenge
// claim or a star reward still locked. They show for a moment over the screen and take no taps.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "game/scene/Toast.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::GameHarness;

// The parameter is the language code, which picks the start button in SetUp and the expected
// wording in each test, so every test runs once per language.
class ToastTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        game.start();
        game.tap(std::string("StartChangeLang_") + GetParam());
        game.wait(1.0);
    }
    bool russian() const { return std::string(GetParam()) == "rus"; }
    // What the toast says, or "" when none shows.
    std::string toast() { return game.visible("toast") ? game.text("toast") : std::string(); }
    void open_popup(const char* control) {
        game.tap(control);
        game.wait(0.6);
    }

    GameHarness game;
};

TEST_P(ToastTest, TheGiftTakenTodaySaysWhenTheNextComesAndShowsBrieflyTakingNoTaps) {
    game.tap("GiveReward");
    game.wait(4.0);  // the box opens
    EXPECT_EQ(toast(), "") << "a gift opened says nothing more";
    game.tap("GiveReward");
    EXPECT_EQ(toast(),
              russian() ? "Следующий подарок через 24 ч 0 мин" : "Next gift in 24 h 0 min");
    EXPECT_FALSE(tt::Engine::takes_pointer(game.object("toast")));
    // The extra tenth of a second carries the check just past the toast's showing time.
    game.wait(game::Toast::seconds + 0.1);
    EXPECT_EQ(toast(), "");

    // The wait counts down to a full day: 24 h less 18 h 48 min leaves the 5 h 12 min expected
    // below.
    game.restart_after(18.8);  // 18 h 48 min after the first start
    game.tap("GiveReward");
    EXPECT_EQ(toast(),
              russian() ? "Следующий подарок через 5 ч 12 мин" : "Next gift in 5 h 12 min");

    // The days in between pass without a tap, yet after this day's gift the message already speaks
    // of the whole week. It therefore does not depend on all seven having been opened.
    game.restart_after(24.0 * 6 + 1);  // the seventh day
    game.tap("GiveReward");
    game.wait(4.0);
    game.tap("GiveReward");
    EXPECT_EQ(toast(),
              russian() ? "Все подарки недели получены" : "All gifts of the week are taken");
    game.restart_after(24.0 * 9);
    game.tap("GiveReward");
    EXPECT_EQ(toast(),
              russian() ? "Все подарки недели получены" : "All gifts of the week are taken");
}

TEST_P(ToastTest, ALockedChallengeClaimSaysWhatIsLeftTodayOrThatItsDayHasPassed) {
    open_popup("dayly_button");
    game.tap("ClaimCoins_0");
    EXPECT_EQ(toast(), russian() ? "Решите ещё 5 сегодня" : "Solve 5 more today");
    // The first toast must be gone by now, or the empty text expected next would not show that the
    // second tap stayed silent.
    game.wait(game::Toast::seconds + 0.1);
    game.tap("ClaimCoins_2");
    EXPECT_EQ(toast(), "") << "a day still to come says nothing";

    // With 25 hours gone, claim 0 belongs to yesterday and claim 1 to today, with its own goal of
    // 10.
    game.restart_after(25.0);
    open_popup("dayly_button");
    game.tap("ClaimCoins_0");
    EXPECT_EQ(toast(), russian() ? "Этот день прошёл" : "This day has passed");
    game.tap("ClaimCoins_1");
    EXPECT_EQ(toast(), russian() ? "Решите ещё 10 сегодня" : "Solve 10 more today");
}

TEST_P(ToastTest, ALockedStarRewardSaysHowManyStarsAreMissing) {
    // The rewards open at 31 and 61 stars, so 19 leaves 12 and 42 missing. The pair also covers
    // two Russian plural forms: 12 takes "звёзд" although it ends in 2, while 42 takes "звезды".
    game.store().set_float("stars", 19.0f);
    open_popup("OpenPayout");
    game.tap("ClaimLevel5Reward");
    EXPECT_EQ(toast(), russian() ? "Соберите ещё 12 звёзд" : "Collect 12 more stars");
    game.tap("ClaimLevel10Reward");
    EXPECT_EQ(toast(), russian() ? "Соберите ещё 42 звезды" : "Collect 42 more stars");
}

INSTANTIATE_TEST_SUITE_P(Languages, ToastTest, testing::Values("eng", "rus"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
