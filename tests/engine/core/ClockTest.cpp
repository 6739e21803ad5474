/*
 * Checks calendar times and the game's clock with fixed values: conversion to and from text and
 * seconds, and a local time that moves with the frames.
 */
#include "engine/core/Clock.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ClockTest, DateTimeRoundTripsThroughText) {
    const tt::DateTime t{2026, 12, 22, 10, 4, 11};
    EXPECT_EQ(t.to_text(), "2026-12-22 10:04:11");
    EXPECT_EQ(tt::DateTime::from_text(t.to_text()), t);
    EXPECT_EQ(tt::DateTime::from_epoch_seconds(t.to_epoch_seconds()), t);
}

// One text has the right shape but a thirteenth month, and another is a full date with one
// character too many.
TEST(ClockTest, RejectsTextThatIsNotADateTime) {
    for (const char* bad :
         {"", "yesterday", "2026-13-01 00:00:00", "2026-12-22", "2026-12-22 10:04:11x"}) {
        EXPECT_FALSE(tt::DateTime::from_text(bad).has_value()) << bad;
    }
}

// The wall clock's calendar, whatever the time zone: leap days, the years before 1970 and the
// leap-year rule of the centuries count as the calendar has them.
TEST(ClockTest, WallClockSecondsCountTheCalendarsDays) {
    struct Case {
        tt::DateTime t;
        std::int64_t seconds;
    };
    for (const Case& c :
         {Case{{1970, 1, 1, 0, 0, 0}, 0}, Case{{2026, 12, 22, 10, 4, 11}, 1797933851},
          Case{{2000, 2, 29, 23, 59, 59}, 951868799}, Case{{1969, 12, 31, 0, 0, 0}, -86400},
          Case{{2400, 3, 1, 0, 0, 0}, 13574649600}}) {
        EXPECT_EQ(c.t.wall_clock_seconds(), c.seconds) << c.t.to_text();
    }
}

// 120 frames of 0.5 s add exactly one minute, which crosses midnight into the 23rd; 24 more hours
// give the 24th.
TEST(ClockTest, FakeLocalClockFollowsGameTimeAndAdvances) {
    tt::Clock clock(tt::DateTime{2026, 12, 22, 23, 59, 0});
    for (int i = 0; i < 120; ++i)
        clock.begin_frame(0.5);
    EXPECT_EQ(clock.now_local(), (tt::DateTime{2026, 12, 23, 0, 0, 0}));
    clock.advance_local(24 * 3600);
    EXPECT_EQ(clock.now_local().day, 24);
}

}  // namespace
