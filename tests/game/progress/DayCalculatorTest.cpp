#include "game/progress/DayCalculator.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/support/GameHarness.hpp"

namespace {

using game::DayCalculator;

class DayCalculatorTest : public testing::Test {
protected:
    void SetUp() override { game.start(); }
    void clock_forward(double hours) { game.engine().clock().advance_local(hours * 3600.0); }
    testing_support::GameHarness game;
};

TEST_F(DayCalculatorTest, TheFirstStartWritesItsMomentAndIsDayZero) {
    EXPECT_EQ(game.store().get_string("DateInitialized"), "2026-12-22 10:00:00");
    EXPECT_EQ(DayCalculator::GetDaysPassed(), 0);
}

struct DayCase {
    const char* name;
    double hours;
    int day;
};

class DayIndex : public DayCalculatorTest, public testing::WithParamInterface<DayCase> {};

TEST_P(DayIndex, CountsWholeDaysSinceTheFirstStart) {
    clock_forward(GetParam().hours);
    EXPECT_EQ(DayCalculator::GetDaysPassed(), GetParam().day);
}

INSTANTIATE_TEST_SUITE_P(Hours, DayIndex,
                         testing::Values(DayCase{"a_minute_short_of_a_day", 23.0 + 59.0 / 60.0, 0},
                                         DayCase{"exactly_a_day", 24.0, 1},
                                         DayCase{"six_and_a_half_days", 156.0, 6},
                                         DayCase{"a_week", 168.0, 7}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(DayCalculatorTest, AClockSetBackBeforeTheStartIsStillDayZero) {
    game.store().set_string("DateInitialized", "2026-12-22 14:00:00");
    game.restart();
    EXPECT_EQ(DayCalculator::GetDaysPassed(), 0);
}

TEST_F(DayCalculatorTest, TheStoredStartIsReadBackOnALaterStart) {
    game.restart_after(30.0);
    EXPECT_EQ(DayCalculator::GetDaysPassed(), 1);
    EXPECT_EQ(game.store().get_string("DateInitialized"), "2026-12-22 10:00:00");
}

// The text holds digits and separators only, so a device whose locale writes numbers its own
// way still reads the date back.
TEST_F(DayCalculatorTest, TheStartDateParsesBackAfterALocaleChange) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"de_DE.UTF-8", "ru_RU.UTF-8", "ar_EG.UTF-8", "C.UTF-8"}) {
        if (std::setlocale(LC_ALL, locale) == nullptr) {
            continue;
        }
        game.restart();
        EXPECT_EQ(DayCalculator::startDate, (tt::DateTime{2026, 12, 22, 10, 0, 0})) << locale;
    }
    std::setlocale(LC_ALL, before.c_str());
}

TEST_F(DayCalculatorTest, ADamagedStartDateStartsTheWeekAgain) {
    game.store().set_string("DateInitialized", "22.12.2026 10:00");
    game.restart();
    EXPECT_EQ(game.store().get_string("DateInitialized"), "2026-12-22 10:00:00");
    EXPECT_EQ(DayCalculator::GetDaysPassed(), 0);
}

}  // namespace
