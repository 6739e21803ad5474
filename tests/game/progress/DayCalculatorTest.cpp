#include "game/progress/DayCalculator.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <optional>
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
    EXPECT_EQ(DayCalculator::GetDaysPassed(testing_support::session()), 0);
}

struct DayCase {
    const char* name;
    double hours;
    int day;
};

class DayIndex : public DayCalculatorTest, public testing::WithParamInterface<DayCase> {};

TEST_P(DayIndex, CountsWholeDaysSinceTheFirstStart) {
    clock_forward(GetParam().hours);
    EXPECT_EQ(DayCalculator::GetDaysPassed(testing_support::session()), GetParam().day);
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
    EXPECT_EQ(DayCalculator::GetDaysPassed(testing_support::session()), 0);
}

TEST_F(DayCalculatorTest, TheStoredStartIsReadBackOnALaterStart) {
    game.restart_after(30.0);
    EXPECT_EQ(DayCalculator::GetDaysPassed(testing_support::session()), 1);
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
        EXPECT_EQ(testing_support::session().day_calculator.startDate,
                  (tt::DateTime{2026, 12, 22, 10, 0, 0}))
            << locale;
    }
    std::setlocale(LC_ALL, before.c_str());
}

TEST_F(DayCalculatorTest, ADamagedStartDateStartsTheWeekAgain) {
    game.store().set_string("DateInitialized", "22.12.2026 10:00");
    game.restart();
    EXPECT_EQ(game.store().get_string("DateInitialized"), "2026-12-22 10:00:00");
    EXPECT_EQ(DayCalculator::GetDaysPassed(testing_support::session()), 0);
}

// A device in a time zone with summer time: central Europe's rule, which moves the clocks on
// the last Sundays of March and October. The zone is given by its rule, so no zone database is
// needed.
class SummerTimeZone {
public:
    SummerTimeZone() {
        if (const char* zone = std::getenv("TZ")) {
            before_ = zone;
        }
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    ~SummerTimeZone() {
        if (before_) {
            ::setenv("TZ", before_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    SummerTimeZone(const SummerTimeZone&) = delete;
    SummerTimeZone& operator=(const SummerTimeZone&) = delete;

private:
    std::optional<std::string> before_;
};

struct SummerTimeCase {
    const char* name;
    const char* first_start;
    tt::DateTime now;
    int day;
};

class DaysAcrossSummerTime : public testing::TestWithParam<SummerTimeCase> {};

// The days are whole 24-hour periods between the two wall-clock times: the hour the clocks
// skip or repeat does not move the start of a day.
TEST_P(DaysAcrossSummerTime, CountWallClockHours) {
    const SummerTimeCase& c = GetParam();
    const SummerTimeZone zone;
    testing_support::HarnessOptions options;
    options.start = c.now;
    testing_support::GameHarness game(options);
    game.start();
    game.store().set_string("DateInitialized", c.first_start);
    game.restart();
    EXPECT_EQ(DayCalculator::GetDaysPassed(testing_support::session()), c.day);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DaysAcrossSummerTime,
    testing::Values(
        // 24 wall-clock hours, 23 hours of real time: a day has passed.
        SummerTimeCase{
            "spring_forward_same_hour_next_day", "2026-03-28 12:00:00", {2026, 3, 29, 12, 0, 0}, 1},
        SummerTimeCase{
            "spring_forward_a_minute_short", "2026-03-28 12:00:00", {2026, 3, 29, 11, 59, 0}, 0},
        // 23 wall-clock hours, 24 hours of real time: the day has not passed yet.
        SummerTimeCase{
            "fall_back_an_hour_short", "2026-10-24 12:00:00", {2026, 10, 25, 11, 0, 0}, 0},
        SummerTimeCase{
            "fall_back_same_hour_next_day", "2026-10-24 12:00:00", {2026, 10, 25, 12, 0, 0}, 1}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

}  // namespace
