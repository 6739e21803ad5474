#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

// A seed deals the same game on every platform: these draws are the same whichever standard
// library the game is built with, and the browser build is checked against the same numbers.
TEST(RandomTest, ASeedGivesTheSameDrawsEverywhere) {
    tt::Random random(2026);
    std::array<int, 5> drawn{};
    std::size_t i = 0;
    for (int n : {2, 7, 33, 1000, 2147483647}) {
        drawn[i++] = random.range(n);
    }
    EXPECT_EQ(drawn, (std::array<int, 5>{0, 4, 15, 759, 548917615}));
    EXPECT_FLOAT_EQ(random.range(0.0f, 1.0f), 0.69185024f);
    EXPECT_FLOAT_EQ(random.range(-5.0f, 5.0f), -2.0918226f);
}

TEST(RandomTest, DrawsStayInTheirRangeAndReachEveryValue) {
    tt::Random random(7);
    std::array<int, 6> seen{};
    for (int k = 0; k < 6000; ++k) {
        const int r = random.range(6);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 6);
        ++seen[static_cast<std::size_t>(r)];
        const float f = random.range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LT(f, 3.0f);
    }
    for (int count : seen) {
        EXPECT_GT(count, 800);  // about 1000 each; a biased draw would starve some
    }
}

TEST(RandomTest, AnEmptyRangeDrawsZero) {
    tt::Random random(1);
    EXPECT_EQ(random.range(0), 0);
    EXPECT_EQ(random.range(-3), 0);
    EXPECT_EQ(random.range(1), 0);
}

}  // namespace
