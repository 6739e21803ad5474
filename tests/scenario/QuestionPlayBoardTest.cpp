/*
 * Plays the question board with titles chosen by the tests and checks how letters are dealt to the
 * pool tiles, how the hints move or hide tiles, and what the coin and star counters show. A title
 * is written into the location's catalogue and the question opened; the board then fills the hint
 * object's two lists, one with the tiles that spell the title and one with the decoys. Tests take
 * their tiles from those lists, so a question has to be opened first, and the lists have to be
 * read again after each new board. Hints are triggered by setting fields on a tile and running a
 * frame, which is when the tile acts on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Image.hpp"
#include "game/hints/Podskazki.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "game/progress/WinPopUp.hpp"
#include "tests/scenario/QuestionPlayFixture.hpp"

namespace {

using game::AllSymbolsScript;
using question_play::QuestionPlay;

class QuestionBoard : public QuestionPlay {
protected:
    // Puts a title of our own at entry 0 of location 1, in both languages.
    void ask(const std::string& title, const std::string& lang = "eng") {
        // The catalogue is changed before the question opens, because the board is built from it.
        // With the title in both lists, `lang` can pick either one and the letters stay the same.
        game::LocationCatalogue& catalogue = *board().catalogue(1);
        catalogue.CartoonNameEng[0] = title;
        catalogue.CartoonNameRus[0] = title;
        open_question(1, 0, lang);
    }

    // Reads each label without a null check, so a tile that has none must not be in the list. The
    // oversize test, which adds such a tile to the pool, only counts the list.
    std::vector<std::string> letters_of(const std::vector<AllSymbolsScript*>& tiles) {
        std::vector<std::string> letters;
        for (const AllSymbolsScript* tile : tiles) {
            letters.push_back(tile->label()->text);
        }
        return letters;
    }

    game::Podskazki& hints() { return testing_support::live(testing_support::session().hints); }
};

// The letters come back in title order whichever tiles they landed on. All tiles but those two
// must be decoys, each with a letter of the English alphabet, and the grid has one cell per
// letter.
TEST_F(QuestionBoard, TitleLettersGoToRandomTilesAndEveryOtherTileIsADecoy) {
    ask("UP");
    EXPECT_EQ(letters_of(hints().write_letters), (std::vector<std::string>{"U", "P"}));
    EXPECT_EQ(hints().wrong_letters.size(), board().AllSymbols.size() - 2);
    const auto& alphabet = board().Letters_Eng;
    for (const std::string& decoy : letters_of(hints().wrong_letters)) {
        EXPECT_NE(std::find(alphabet.begin(), alphabet.end(), decoy), alphabet.end()) << decoy;
    }
    EXPECT_EQ(game.object("CurrCellsGrid").children().size(), 2u);
}

TEST_F(QuestionBoard, RussianBoardsTakeRussianDecoys) {
    ask("ЛУ", "rus");
    const auto& alphabet = board().Letters;
    EXPECT_EQ(alphabet.size(), 31u) << "А to Я without Ё and Ъ";
    for (const std::string& decoy : letters_of(hints().wrong_letters)) {
        EXPECT_NE(std::find(alphabet.begin(), alphabet.end(), decoy), alphabet.end()) << decoy;
    }
}

TEST_F(QuestionBoard, ATitleAsLongAsThePoolLeavesNoDecoy) {
    // The alphabet and six more letters make 32, the size of the pool; the space takes no tile.
    // With no decoys left, the title can still be spelled and won.
    ask("ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEF");
    EXPECT_TRUE(hints().wrong_letters.empty());
    EXPECT_EQ(hints().write_letters.size(), board().AllSymbols.size());
    spell("ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEF");
    EXPECT_TRUE(testing_support::session().win_popup.start);
}

// A title one letter too long for the pool, either because the title has 33 letters or because one
// of the 32 tiles can't show a letter.
struct OversizeCase {
    const char* name;
    bool tile_without_label;
    const char* title;  // one letter more than the pool has free tiles
};

class OversizeTitle : public QuestionBoard, public testing::WithParamInterface<OversizeCase> {};

// The search for a free tile would never end; the letters that fit are placed and the fault is
// logged instead.
TEST_P(OversizeTitle, PlacesWhatFitsAndLogsIt) {
    std::vector<std::string> errors;
    game.engine().log().add_receiver(
        [&errors](const std::string& message, const std::string&, tt::LogType type) {
            if (type == tt::LogType::Error) {
                errors.push_back(message);
            }
        });
    std::size_t free_tiles = board().AllSymbols.size();
    if (GetParam().tile_without_label) {
        tt::Object& bare = game.object("LettersPool").add_child("BareTile");
        // Takes the place of the first tile instead of joining the list, so the pool still counts
        // 32 tiles but only 31 can be given a letter.
        board().AllSymbols.front() = &bare.add<AllSymbolsScript>();
        --free_tiles;
    }
    ask(GetParam().title);
    EXPECT_EQ(hints().write_letters.size(), free_tiles);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("has more letters than"), std::string::npos) << errors.back();
}

INSTANTIATE_TEST_SUITE_P(Pools, OversizeTitle,
                         testing::Values(OversizeCase{"every_tile_labelled", false,
                                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFG"},
                                         OversizeCase{"one_tile_without_label", true,
                                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEF"}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(QuestionBoard, TwoBuildsOfOneQuestionMakeTheSameRows) {
    ask("KUNG FU PANDA");
    const std::vector<std::string> first = letters_of(hints().write_letters);
    // A copy, since the next ask fills the hint's list again. The pointers tell the tiles apart
    // even where letters repeat, as U, N and A do in this title.
    const auto first_tiles = hints().write_letters;
    ask("KUNG FU PANDA");
    EXPECT_EQ(letters_of(hints().write_letters), first);
    EXPECT_NE(hints().write_letters, first_tiles) << "the letters land on other tiles";
    // Each word has a row of its own: KUNG takes 4 cells, FU 2 and PANDA 5.
    EXPECT_EQ(game.object("CurrCellsGridUp2").children().size(), 4u);
    EXPECT_EQ(game.object("CurrCellsGridMiddle").children().size(), 2u);
    EXPECT_EQ(game.object("CurrCellsGridDown2").children().size(), 5u);
}

TEST_F(QuestionBoard, AMissingBuiltInPictureIsLoggedAndPlayGoesOn) {
    std::vector<std::pair<std::string, tt::LogType>> lines;
    game.engine().log().add_receiver(
        [&lines](const std::string& message, const std::string&, tt::LogType type) {
            lines.emplace_back(message, type);
        });
    game::LocationCatalogue& catalogue = *board().catalogue(1);
    catalogue.PhotoName[0] = "Photo/nothing here";
    open_question(1, 0);
    EXPECT_FALSE(board().currCartoonsPhoto->picture);
    const std::vector<std::pair<std::string, tt::LogType>> expected{
        {"Photo not found:\nPhoto/nothing here", tt::LogType::Error},
        {"Photo/nothing here", tt::LogType::Log}};
    // Asks for the two lines next to each other and in this order, but lets other lines come
    // before or after them.
    EXPECT_TRUE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()) !=
                lines.end());
    spell(board().currCartoonsName);
    EXPECT_TRUE(testing_support::session().win_popup.start);
}

// Sets what the hint would set: the target cell, counted from 0, and the flag. One frame later P
// is in the second cell and the flag is cleared.
TEST_F(QuestionBoard, HintOneFliesATileIntoItsCell) {
    ask("UP");
    AllSymbolsScript& p = *hints().write_letters[1];
    p.cell_num = 1;
    p.use_one_podscazka = true;
    game.frames(1);
    EXPECT_EQ(in_cell(1), &p);
    EXPECT_FALSE(p.use_one_podscazka);
}

TEST_F(QuestionBoard, HintOneWhileTheBoardIsReplacedIsDropped) {
    ask("UP");
    board().CanPress = false;
    AllSymbolsScript& p = *hints().write_letters[1];
    p.cell_num = 1;
    p.use_one_podscazka = true;
    game.frames(1);
    EXPECT_EQ(in_cell(1), nullptr);
    // The flag is cleared even though the tile did not move, so the hint can't go off later on the
    // board that follows.
    EXPECT_FALSE(p.use_one_podscazka);
}

TEST_F(QuestionBoard, HintTwoTakesADecoyOutOfItsCellAndHidesIt) {
    ask("UP");
    AllSymbolsScript& decoy = *hints().wrong_letters.front();
    // The tap puts the decoy in the first free cell, 0, so the hint has to empty that cell as well
    // as hide the tile. The tile is used again for the next board, which is why `decoy` can still
    // be tapped after the second ask.
    tap(decoy);
    decoy.delete_podskazka = true;
    game.frames(1);
    EXPECT_FALSE(decoy.object().active_self());
    EXPECT_EQ(in_cell(0), nullptr);
    EXPECT_EQ(decoy.state, 0);

    ask("UP");
    EXPECT_TRUE(decoy.object().active_self());
    tap(decoy);
    EXPECT_EQ(decoy.state, 1) << "after the next board the tile plays like any other";
}

TEST_F(QuestionBoard, ReturnToHomeRespectsTheInputLock) {
    ask("UPS");
    // Two of the three letters are placed, so the title isn't complete and the board stays in
    // play. The wait further down gives the tiles time to travel back.
    spell("UP");
    testing_support::session().button_block.block = true;
    board().ReturnToHome();
    EXPECT_NE(in_cell(0), nullptr);
    testing_support::session().button_block.block = false;
    board().ReturnToHome();
    game.wait(0.4);
    EXPECT_EQ(in_cell(0), nullptr);
    EXPECT_TRUE(at_home(*hints().write_letters[0]));
}

TEST_F(QuestionBoard, CountersShowTheStoredCoinsAndTheStars) {
    EXPECT_EQ(game.text("money_t_1"), "300");
    EXPECT_EQ(game.text("stars_t_1"), "0");
    game.store().set_float("money", 125.9f);
    testing_support::session().global_script.stars = 4;
    testing_support::session().wallet.count_up(999.0f);  // a shown value alone does not show
    game.frames(1);
    EXPECT_EQ(game.text("money_t_1"), "125");
    EXPECT_EQ(game.text("stars_t_1"), "4");
}

// A stored balance and the text that both counters must show for it.
struct CounterCase {
    const char* name;
    float stored;
    const char* shown;
};

class CoinCounter : public QuestionPlay, public testing::WithParamInterface<CounterCase> {};

// The store may hold any float, also one far beyond every integer type or no number at all; the
// counters still show its whole part, and the game goes on.
TEST_P(CoinCounter, ShowsTheWholePartOfAnyStoredBalance) {
    game.store().set_float("money", GetParam().stored);
    testing_support::session().global_script.stars = GetParam().stored;
    game.frames(1);
    EXPECT_EQ(game.text("money_t_1"), GetParam().shown);
    EXPECT_EQ(game.text("stars_t_1"), GetParam().shown);
}

// The fraction is cut off, not rounded down: -2.5 shows -2, and -0.5 shows 0 with no minus sign.
// 1e30 is far beyond a 64-bit integer, where a plain cast would be undefined; the long number is
// the exact value of the nearest float.
INSTANTIATE_TEST_SUITE_P(
    Balances, CoinCounter,
    testing::Values(CounterCase{"negative_towards_zero", -2.5f, "-2"},
                    CounterCase{"no_minus_zero", -0.5f, "0"},
                    CounterCase{"beyond_any_integer", 1e30f, "1000000015047466219876688855040"},
                    CounterCase{"infinite", std::numeric_limits<float>::infinity(), "inf"},
                    CounterCase{"not_a_number", std::numeric_limits<float>::quiet_NaN(), "nan"}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

// Locations 10 and 11 get different values while location 1 has none, so a key that was shared or
// cut short would show up as a wrong count. The current location is not carried over: 7 is set and
// the new start is back at 1.
TEST_F(QuestionBoard, AStartLoadsEachLocationsStarsFromItsOwnKeyAndKeepsStoredValues) {
    game.store().set_float("money", 50.0f);
    game.store().set_int("stars_loc_10", 3);
    game.store().set_int("stars_loc_11", 5);
    game.store().set_int("4Loc_quest", 12);
    testing_support::session().global_script.curr_loc = 7;
    game.frames(1);
    game.restart();
    EXPECT_EQ(testing_support::session().wallet.shown(), 50.0f);
    EXPECT_EQ(testing_support::session().global_script.stars_loc(10), 3);
    EXPECT_EQ(testing_support::session().global_script.stars_loc(11), 5);
    EXPECT_EQ(testing_support::session().global_script.stars_loc(1), 0);
    EXPECT_EQ(game.store().get_int("4Loc_quest"), 12);
    EXPECT_EQ(testing_support::session().global_script.curr_loc, 1);
}

}  // namespace
