// Stored numbers that no run of the game would write (a NaN balance, a question index or a star
// count at the top of the int32 range, a day's count past any reach): each is read within the
// range its key allows, or as the key's starting value, and the game plays on from there.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Animator.hpp"
#include "engine/store/Store.hpp"
#include "tests/scenario/RewardFixture.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using Value = tt::Store::Value;
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct StoredCase {
    const char* name;
    const char* key;
    Value stored;
    Value read;    // what the game reads after a restart
    bool damaged;  // logged as such
};

class StoredNumber : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredNumber, IsReadWithinTheRangeOfItsKey) {
    const StoredCase& c = GetParam();
    std::vector<std::string> warnings;
    testing_support::HarnessOptions options;
    options.before_start = [&warnings](tt::Engine& engine) {
        engine.log().add_receiver([&warnings](const std::string& line, const std::string&,
                                              tt::LogType) { warnings.push_back(line); });
    };
    testing_support::GameHarness game(options);
    game.start();
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                game.store().set_int(c.key, value);
            } else if constexpr (std::is_same_v<T, float>) {
                game.store().set_float(c.key, value);
            } else {
                game.store().set_string(c.key, value);
            }
        },
        c.stored);
    warnings.clear();
    game.restart();
    const auto found = game.store().all().find(c.key);
    ASSERT_NE(found, game.store().all().end());
    EXPECT_EQ(found->second, c.read);
    int told = 0;
    for (const std::string& line : warnings) {
        told += line.starts_with(std::string("store: \"") + c.key + "\" holds ");
    }
    EXPECT_EQ(told, c.damaged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, StoredNumber,
    testing::Values(StoredCase{"nan_balance", "money", nan, 300.0f, true},
                    StoredCase{"infinite_balance", "money", std::numeric_limits<float>::infinity(),
                               300.0f, true},
                    StoredCase{"huge_balance", "money", 3e38f, 300.0f, true},
                    StoredCase{"negative_balance", "money", -45.0f, 0.0f, true},
                    StoredCase{"large_balance", "money", 123456.0f, 123456.0f, false},
                    StoredCase{"integer_balance", "money", 1000, 1000, false},
                    StoredCase{"text_balance", "money", std::string("lots"), 300.0f, true},
                    StoredCase{"top_question_index", "1Loc_quest", int_max, 0, true},
                    StoredCase{"negative_question_index", "4Loc_quest", -1, 0, true},
                    StoredCase{"end_slot_of_location_1", "1Loc_quest", 50, 50, false},
                    StoredCase{"past_the_end_of_location_10", "10Loc_quest", 31, 0, true},
                    StoredCase{"one_past_the_30_of_location_11", "11Loc_quest", 31, 31, false},
                    StoredCase{"top_star_count", "stars_loc_1", int_max, 0, true},
                    StoredCase{"full_star_count", "stars_loc_10", 30, 30, false},
                    StoredCase{"stars_past_the_sum", "stars", 531.0f, 0.0f, true},
                    StoredCase{"nan_stars", "stars", nan, 0.0f, true},
                    StoredCase{"every_star", "stars", 530.0f, 530.0f, false},
                    StoredCase{"day_count_at_the_bound", "Day3TotalLevelsCompleted", 1'000'000'000,
                               0, true},
                    StoredCase{"day_count_below_the_bound", "Day3TotalLevelsCompleted", 999'999'999,
                               999'999'999, false},
                    StoredCase{"flag_of_two", "loc2_complited", 2, 0, true},
                    StoredCase{"fraction_in_an_index", "2Loc_quest", 2.5f, 0, true}),
    [](const auto& test) { return std::string{test.param.name}; });

// A file holding the worst of them at once still plays a question to its end: the pay arrives,
// the stars and the day's count grow by one.
class DamagedProgress : public reward::Reward {};

TEST_F(DamagedProgress, StillPaysAndCountsTheNextQuestion) {
    game.store().set_float("money", nan);
    game.store().set_int("1Loc_quest", int_max);
    game.store().set_int("stars_loc_1", int_max);
    game.store().set_int("Day1TotalLevelsCompleted", int_max);
    game.restart();
    ASSERT_EQ(coins(), 300.0f);
    open_question(1, game.store().get_int("1Loc_quest"));
    solve();
    ok();
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 360.0f);
    EXPECT_EQ(game.store().get_int("stars_loc_1"), 1);
    EXPECT_EQ(game.store().get_int("1Loc_quest"), 1);
    EXPECT_EQ(game.store().get_int("Day1TotalLevelsCompleted"), 1);
}

}  // namespace
