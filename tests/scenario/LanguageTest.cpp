// The interface language: the chooser of the first start, the language button and the labels.
#include <gtest/gtest.h>

#include <string>

#include "game/play/FirstGameScreen.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "game/state/Language.hpp"
#include "game/state/Localisations.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::GameHarness;

// A few labels of the table, from every screen that has them.
void expect_language(GameHarness& game, const std::string& code) {
    // Any code but "rus" is checked against the English labels.
    const bool rus = code == "rus";
    EXPECT_EQ(game::language_code(game::current_language()), code);
    EXPECT_EQ(game.store().get_string("lang"), code);
    EXPECT_EQ(game.text("play"), rus ? "ИГРАТЬ" : "PLAY");
    EXPECT_EQ(game.text("loc_name_3"), rus ? "Мультфильмы 90ых" : "90S Cartoons");
    EXPECT_EQ(game.text("loc_name_11"), rus ? "Все смешано" : "All-in-One");
    EXPECT_EQ(game.text("loc_name_6"), "Adult Swim") << "the same in both languages";
    EXPECT_EQ(game.text("download_t_but"), rus ? "Скачать" : "Download");
    EXPECT_EQ(game.text("podsk_buy_2"), rus ? "Купить" : "Buy");
    EXPECT_EQ(game.text("dayly"), rus ? "ЕЖЕДНЕВНЫЙ БОНУС" : "daily bonus");
    EXPECT_EQ(game.text("win_text"), rus ? "ВЕРНО" : "CORRECTLY")
        << "a label of the question screen";
    const auto& localisations = game.component<game::Localisations>("Localisations");
    // The language button carries the picture of the language in use, not of the one it would
    // switch to.
    EXPECT_EQ(game.component<tt::Image>("but_lang").picture,
              rus ? localisations.rus_spr : localisations.eng_spr);
}

TEST(Language, FirstStartAsksBehindEnglishLabels) {
    GameHarness game;
    game.start();
    EXPECT_TRUE(game.visible("ui_start_language_change"));
    // This also reads "lang" from the store, so English is in force there before the player has
    // chosen.
    expect_language(game, "eng");
    game.tap("StartChangeLang_rus");
    EXPECT_FALSE(game.visible("ui_start_language_change"));
    expect_language(game, "rus");
}

TEST(Language, SecondStartAppliesTheStoredLanguageWithoutAsking) {
    GameHarness game;
    game.start();
    game.tap("StartChangeLang_rus");
    // The store outlives the restart, and the stored choice is what keeps the chooser closed.
    game.restart();
    EXPECT_FALSE(game.visible("ui_start_language_change"));
    expect_language(game, "rus");
}

TEST(Language, TheButtonSwitchesOncePerPress) {
    GameHarness game;
    game.start();
    game.tap("StartChangeLang_eng");
    game.tap("but_lang");
    // Checked after each press: a press handled twice would land back on English and fail here.
    expect_language(game, "rus");
    game.tap("but_lang");
    expect_language(game, "eng");
}

TEST(Language, AnUnknownCodeLeavesTheChooserOpen) {
    GameHarness game;
    game.start();
    // Called directly, to pass a code that names neither language. It must change nothing: the
    // chooser stays, and so do the labels and the stored code.
    game.component<game::Localisations>("Localisations").StartChangeLang("deu");
    EXPECT_TRUE(game.visible("ui_start_language_change"));
    expect_language(game, "eng");
}

TEST(Language, ToggledDuringAQuestionTheTitleWaitsForTheNextBoard) {
    GameHarness game;
    game.start();
    game.tap("StartChangeLang_eng");
    game.enter_location(1);
    auto& board = testing_support::live(testing_support::session().board);
    const game::LocationCatalogue& titles = *board.catalogue(1);
    // Entry 0 belongs to the first question. The test stops here if the title is another one, as
    // the later checks build on it.
    ASSERT_EQ(board.currCartoonsName, titles.CartoonNameEng[0]);

    game.component<game::Localisations>("Localisations").ChangeLang();
    game.frames(1);
    EXPECT_EQ(game.text("loc_name_1"), "Мультсериалы") << "labels switch at once";
    EXPECT_EQ(board.currCartoonsName, titles.CartoonNameEng[0])
        << "the board on show keeps its title";

    // Sets the board again without solving anything, so the index is still 0 and the same title
    // comes back in the other language.
    board.RefreshCartoons();
    game.frames(1);
    EXPECT_EQ(board.currCartoonsName, titles.CartoonNameRus[0]) << "the next board asks in Russian";
}

// A damaged store may hold any text under "lang": the game reads it as English, stores that,
// and the language button toggles from there.
class DamagedLanguage : public testing::TestWithParam<const char*> {};

TEST_P(DamagedLanguage, ReadsAsEnglishAndTheButtonWorks) {
    GameHarness game;
    game.start();
    // A choice is made first, so that the restart below is a later start with a bad value and not
    // a first start.
    game.tap("StartChangeLang_eng");
    game.store().set_string("lang", GetParam());
    game.restart();
    EXPECT_FALSE(game.visible("ui_start_language_change")) << "not a first start";
    // Includes the stored code, so the bad value must have been replaced by "eng" and not merely
    // read as English.
    expect_language(game, "eng");
    game.tap("but_lang");
    expect_language(game, "rus");
}

// "RUS" must read as English too, so codes are matched with their case.
INSTANTIATE_TEST_SUITE_P(StoredValues, DamagedLanguage, testing::Values("fr", "", "RUS", "eng "),
                         [](const auto& param) {
                             // Made a std::string because == on two char pointers compares
                             // addresses, not text. GoogleTest allows only letters, digits and
                             // underscores in a name and no empty one, so two of the values need
                             // names of their own.
                             const std::string value = param.param;
                             return value == ""       ? std::string("empty")
                                    : value == "eng " ? std::string("trailing_space")
                                                      : value;
                         });

}  // namespace
