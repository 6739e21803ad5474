/*
 * Checks the table of texts in both languages, the filling of "{}" places with values, the lookup
 * of location texts by number, and the language codes. The first test walks every key, so a new
 * text is covered without a change here; the others compare chosen examples word for word.
 */
#include "game/state/Texts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using game::Language;
using game::TextKey;

// Counts the "{}" pairs. The search goes on two characters later, past the pair just found, so "{}
// = {}" gives 2 and a text without places gives 0.
std::size_t places(std::string_view words) {
    std::size_t found = 0;
    for (std::size_t at = words.find("{}"); at != std::string_view::npos;
         at = words.find("{}", at + 2)) {
        ++found;
    }
    return found;
}

TEST(Texts, EveryTextHasWordsAndTheSamePlacesInBothLanguages) {
    // Relies on the keys running from 0 without gaps, with count last as the bound and not a text.
    // A differing number of places would leave a value out, or a place unfilled, in one language.
    for (int k = 0; k < static_cast<int>(TextKey::count); ++k) {
        const auto key = static_cast<TextKey>(k);
        const std::string_view eng = game::text(key, Language::English);
        const std::string_view rus = game::text(key, Language::Russian);
        EXPECT_FALSE(eng.empty()) << "text " << k;
        EXPECT_FALSE(rus.empty()) << "text " << k << " (" << eng << ")";
        EXPECT_EQ(places(eng), places(rus)) << "text " << k << " (" << eng << ")";
    }
}

// The first value goes to the first place and the second to the next, in either language. The 1
// after the dollar sign is part of the text, not a value.
TEST(Texts, ValuesFillThePlacesInOrder) {
    EXPECT_EQ(game::text_with(TextKey::coins_per_dollar, {"1000", "20"}, Language::English),
              "1000 coins = $1 · from $20");
    EXPECT_EQ(game::text_with(TextKey::coins_per_dollar, {"1000", "20"}, Language::Russian),
              "1000 монет = $1 · от $20");
    EXPECT_EQ(game::text_with(TextKey::day_number, {"7"}, Language::Russian), "День 7");
}

TEST(Texts, LocationsFindTheirNameAndTheirEndMessage) {
    EXPECT_EQ(game::text(game::location_name(1), Language::English), "Cartoons");
    EXPECT_EQ(game::text(game::location_name(11), Language::Russian), "Все смешано");
    EXPECT_EQ(game::text(game::location_passed_message(11), Language::English),
              "You passed the location 'All-In-One'!");
}

TEST(Language, TheStoreCodesReadBackAndNothingElseReads) {
    for (Language language : {Language::English, Language::Russian}) {
        EXPECT_EQ(game::language_from_code(game::language_code(language)), language);
    }
    EXPECT_EQ(game::language_code(Language::English), "eng");
    EXPECT_EQ(game::language_code(Language::Russian), "rus");
    // Codes must match exactly: other case or a trailing space gives no value, not a default
    // language.
    for (const char* other : {"fr", "", "RUS", "eng "}) {
        EXPECT_FALSE(game::language_from_code(other).has_value()) << '"' << other << '"';
    }
}

}  // namespace
