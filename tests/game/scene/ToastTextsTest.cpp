/*
 * Checks two toast messages in English and Russian, the wait for the next gift and the number of
 * stars still to collect, by comparing whole sentences for numbers picked at the edges of rounding
 * and plural rules.
 */
#include "game/scene/ToastTexts.hpp"

#include <gtest/gtest.h>

namespace {

using namespace game::toast_texts;

TEST(ToastTexts, TheWaitForTheNextGiftIsInHoursAndMinutesRoundedUp) {
    struct Case {
        long long seconds;
        const char* eng;
        const char* rus;
    };
    // A started minute counts as a whole one: 18661 seconds is 311 minutes and 1 second, so it
    // shows 312 minutes, 5 h 12 min. A full day stays 24 h and does not wrap to 0.
    const Case cases[] = {
        {5 * 3600 + 12 * 60, "Next gift in 5 h 12 min", "Следующий подарок через 5 ч 12 мин"},
        {5 * 3600 + 11 * 60 + 1, "Next gift in 5 h 12 min", "Следующий подарок через 5 ч 12 мин"},
        {59, "Next gift in 0 h 1 min", "Следующий подарок через 0 ч 1 мин"},
        {24 * 3600, "Next gift in 24 h 0 min", "Следующий подарок через 24 ч 0 мин"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_gift(c.seconds, game::Language::English), c.eng);
        EXPECT_EQ(next_gift(c.seconds, game::Language::Russian), c.rus);
    }
}

TEST(ToastTexts, StarsTakeTheRussianPluralFormOfTheirNumber) {
    struct Case {
        int stars;
        const char* eng;
        const char* rus;
    };
    // The last digit picks the Russian form, so 21 goes with 1 and 22 with 3, except that 11 and
    // 12 go with 5. English has the singular for 1 alone, so 21 takes "stars".
    const Case cases[] = {
        {1, "Collect 1 more star", "Соберите ещё 1 звезду"},
        {3, "Collect 3 more stars", "Соберите ещё 3 звезды"},
        {5, "Collect 5 more stars", "Соберите ещё 5 звёзд"},
        {11, "Collect 11 more stars", "Соберите ещё 11 звёзд"},
        {12, "Collect 12 more stars", "Соберите ещё 12 звёзд"},
        {21, "Collect 21 more stars", "Соберите ещё 21 звезду"},
        {22, "Collect 22 more stars", "Соберите ещё 22 звезды"},
        {60, "Collect 60 more stars", "Соберите ещё 60 звёзд"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collect_more_stars(c.stars, game::Language::English), c.eng);
        EXPECT_EQ(collect_more_stars(c.stars, game::Language::Russian), c.rus);
    }
}

}  // namespace
