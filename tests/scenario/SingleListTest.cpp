// Quick play, the single-list variant: opened from the menu, played with taps and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/GameScreen.hpp"
#include "game/play/GameScreenTile.hpp"
#include "game/play/OneLocationController.hpp"
#include "tests/scenario/PoolTile.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using game::GameScreen;
using game::GameScreenTile;

// Plays on the real board opened from the menu. Tests that need known letters call queue to
// replace the round that StartGame has set up.
class SingleList : public testing::Test {
protected:
    // The player picks Russian on the first start and opens quick play from the menu.
    void SetUp() override {
        game.start();
        game.tap("StartChangeLang_rus");
        game.tap("StartGame");
    }

    GameScreen& board() { return game.component<GameScreen>("GameScreen"); }

    // Makes the named cartoons the pending list, in this order, and shows the first.
    void queue(const std::vector<std::string>& titles) {
        auto& catalogue = game.component<game::OneLocationController>("OneLocationController");
        // StartGame has already filled the pending list, so it is emptied first; otherwise the
        // named cartoons would come after that round's own.
        board().currCartoons.clear();
        for (const std::string& title : titles) {
            auto found =
                std::find_if(catalogue.All_cartoons.begin(), catalogue.All_cartoons.end(),
                             [&title](const game::Cartoon1& c) { return c.Name == title; });
            ASSERT_NE(found, catalogue.All_cartoons.end()) << title;
            board().currCartoons.push_back(*found);
        }
        // Changing the list alone leaves the old board standing; this call builds the board for
        // the new front cartoon.
        board().RefreshCartoon();
        game.frames(1);
    }

    GameScreenTile& pool_tile(const std::string& letter) {
        return pool_testing::tile_showing(board(), letter);
    }

    // Taps a pool tile for each character, "_" for a space, and lets the tiles land.
    void spell_by_taps(const std::string& title) {
        // The titles are Cyrillic, where a letter takes two bytes in UTF-8, so the text is split
        // into characters and not into bytes.
        for (const std::string& c : tt::utf8_characters(title)) {
            // The tile is looked up anew for each character, because every tap changes which tiles
            // are left in the pool.
            game.tap(pool_tile(c == " " ? GameScreen::space_letter : c).object().name);
            game.wait(0.2);
        }
    }

    // Types the text one key a frame, as a keyboard delivers it.
    void type(const std::string& text) {
        for (const std::string& c : tt::utf8_characters(text)) {
            game.engine().type_text(c);
            game.frames(1);
        }
    }

    // Only active children count, so a cell that is switched off but still hangs in the row is
    // left out.
    std::size_t cells_in(std::string_view row) {
        const auto& children = game.object(row).children();
        return static_cast<std::size_t>(
            std::count_if(children.begin(), children.end(),
                          [](const auto& cell) { return cell->active_self(); }));
    }

    // CurrSymbols has one entry for each character of the title, so its size is also the number of
    // cells to ask; an empty cell answers nullptr.
    std::size_t placed_count() {
        std::size_t placed = 0;
        for (std::size_t k = 0; k < board().CurrSymbols.size(); ++k) {
            placed += board().in_cell(k) != nullptr ? 1 : 0;
        }
        return placed;
    }

    testing_support::GameHarness game;
};

TEST_F(SingleList, EachVisitFromTheMenuStartsAFreshRoundOfAllFiveCartoons) {
    EXPECT_TRUE(game.visible("GameScreenUI"));
    EXPECT_EQ(board().currCartoons.size(), 5u);
    EXPECT_EQ(board().currCartoon.Name, board().currCartoons.front().Name);
    EXPECT_EQ(game.text("quick_play"), "Быстрая игра");
    std::string why;
    EXPECT_FALSE(game.engine().tap(game.object("go_location_screen"), &why))
        << "the open variant covers the menu";

    // Solving one title brings the pending list from 5 to 4 once the reveal is over, so the 5
    // after the second visit can only come from a new round, not from the old one resumed.
    spell_by_taps(board().currCartoon.Name);
    game.wait(GameScreen::reveal_seconds + 0.1);
    EXPECT_EQ(board().currCartoons.size(), 4u);
    game.tap("GameScreenBack");
    EXPECT_FALSE(game.visible("GameScreenUI"));
    game.tap("StartGame");
    EXPECT_EQ(board().currCartoons.size(), 5u) << "a new visit, a new round";
}

// A short title uses the single row and leaves the other two empty; a longer one leaves the single
// row empty and is split over first and second.
struct RowsCase {
    const char* name;
    const char* title;
    std::size_t single, first, second;  // cells in each row
};

class SingleListRows : public SingleList, public testing::WithParamInterface<RowsCase> {};

TEST_P(SingleListRows, EveryCharacterHasACellAndAPoolTileASpaceShowsAsUnderscore) {
    const RowsCase& c = GetParam();
    queue({c.title});
    EXPECT_EQ(cells_in("GameScreenGrid"), c.single);
    EXPECT_EQ(cells_in("GameScreenGrid1"), c.first);
    EXPECT_EQ(cells_in("GameScreenGrid2"), c.second);
    EXPECT_EQ(board().CurrSymbols.size(), tt::utf8_length(c.title));
    EXPECT_EQ(game.text("CartoonName"), "") << "the title is not told before the cartoon is left";

    // The pool also holds decoys, so it is tested for containing the title, not for equality.
    // std::includes needs both lists sorted and respects repeats: ФИКСИКИ needs three И and two К,
    // not one of each.
    std::vector<std::string> pool;
    for (const GameScreenTile* tile : board().AllSymbols) {
        pool.push_back(tile->label()->text);
    }
    std::vector<std::string> wanted;
    for (const std::string& ch : tt::utf8_characters(c.title)) {
        wanted.push_back(ch == " " ? GameScreen::space_letter : ch);
    }
    std::sort(pool.begin(), pool.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_TRUE(std::includes(pool.begin(), pool.end(), wanted.begin(), wanted.end()))
        << "the pool holds every character of " << c.title;
    // An exact count, unlike the test above: one space tile for БАРАШЕК ШОН, none for ФИКСИКИ.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), GameScreen::space_letter),
              std::count(wanted.begin(), wanted.end(), GameScreen::space_letter))
        << "decoys are letters, never a space";
}

// The space takes a cell of its own. БАРАШЕК and the space fill the eight cells of the first row
// and leave ШОН for the second; ГУБКА БОБ breaks inside a word, with ГУБКА БО above and the last Б
// below.
INSTANTIATE_TEST_SUITE_P(
    Titles, SingleListRows,
    testing::Values(RowsCase{"two_rows_with_one_space", "БАРАШЕК ШОН", 0, 8, 3},
                    RowsCase{"one_row", "ФИКСИКИ", 7, 0, 0},
                    RowsCase{"nine_characters_break_after_eight", "ГУБКА БОБ", 0, 8, 1}),
    [](const auto& row) { return std::string{row.param.name}; });

TEST_F(SingleList, ARightRowRevealsTheTitleForTwoSecondsThenTheNextCartoon) {
    queue({"БАРАШЕК ШОН", "ФИКСИКИ"});
    spell_by_taps("БАРАШЕК ШОН");
    EXPECT_EQ(game.text("CartoonName"), "БАРАШЕК ШОН");
    EXPECT_FALSE(board().CanPress);
    // spell_by_taps has already waited 0.2 s after the last tap, so with a two-second reveal this
    // check falls about 1.9 s after that tap and the next one about 2.3 s after it.
    game.wait(GameScreen::reveal_seconds - 0.3);
    EXPECT_EQ(board().currCartoon.Name, "БАРАШЕК ШОН") << "the title shows for two seconds";
    game.wait(0.4);
    EXPECT_EQ(board().currCartoon.Name, "ФИКСИКИ");
    EXPECT_EQ(game.text("CartoonName"), "");
    EXPECT_TRUE(board().CanPress);
    EXPECT_EQ(cells_in("GameScreenGrid"), 7u) << "only the new board's cells are left";
    EXPECT_EQ(placed_count(), 0u);
}

TEST_F(SingleList, TheLastCartoonStaysWithItsTitleRevealed) {
    queue({"ФИКСИКИ"});
    spell_by_taps("ФИКСИКИ");
    // Waits a second beyond the reveal, so that a further board, if one were built, would be there
    // to see.
    game.wait(GameScreen::reveal_seconds + 1.0);
    EXPECT_EQ(board().currCartoon.Name, "ФИКСИКИ");
    EXPECT_EQ(game.text("CartoonName"), "ФИКСИКИ");
    EXPECT_TRUE(board().currCartoons.empty());
    EXPECT_EQ(placed_count(), 7u) << "no further board is built";
    // On a running board a tap on a placed tile sends it home, so the same letter still in the
    // cell shows that the tap was refused.
    const std::string first_letter = board().in_cell(0)->label()->text;
    game.tap(board().in_cell(0)->object().name);
    EXPECT_EQ(board().in_cell(0)->label()->text, first_letter)
        << "the finished board takes no taps";
}

TEST_F(SingleList, PlayAgainAppearsOnceTheLastTitleIsRevealedAndStartsAFreshRound) {
    EXPECT_FALSE(game.visible("quick_play_again")) << "not while a round runs";
    queue({"ФИКСИКИ"});
    spell_by_taps("ФИКСИКИ");
    // Only 0.2 s have passed since the last tap, well inside the reveal.
    EXPECT_FALSE(game.visible("quick_play_again")) << "not while the title is revealed";
    game.wait(GameScreen::reveal_seconds + 0.2);
    ASSERT_TRUE(game.visible("quick_play_again"));
    EXPECT_EQ(game.text("quick_play_again"), "Играть снова");
    game.tap("quick_play_again");
    EXPECT_EQ(board().currCartoons.size(), 5u) << "a fresh round of all five cartoons";
    EXPECT_FALSE(game.visible("quick_play_again"));
    EXPECT_EQ(placed_count(), 0u);
}

TEST_F(SingleList, AWrongFullRowSendsItsTilesHome) {
    queue({"ФИКСИКИ"});
    spell_by_taps("ФИКСИК");
    // Six of the seven cells are filled and the last one needs И, so any other letter makes the
    // row wrong. Placed tiles are left out because a tap on one would send it home instead of
    // filling the cell.
    auto decoy = std::find_if(
        board().AllSymbols.begin(), board().AllSymbols.end(),
        [](const GameScreenTile* tile) { return !tile->placed && tile->label()->text != "И"; });
    ASSERT_NE(decoy, board().AllSymbols.end());
    game.tap((*decoy)->object().name);  // the last letter is wrong
    EXPECT_EQ(placed_count(), 0u);
    EXPECT_EQ(game.text("CartoonName"), "");
    EXPECT_FALSE(board().CanPress) << "taps wait while the rows shake";
    EXPECT_NE(game.object("GameScreenRows").transform.rotation, 0.0f);
    game.wait(GameScreen::shake_seconds + 0.1);
    EXPECT_TRUE(board().CanPress);
    EXPECT_EQ(game.object("GameScreenRows").transform.rotation, 0.0f);
    // Being out of the cells is not enough: after the shake each tile must stand exactly at its
    // home position, decoys included.
    for (const GameScreenTile* tile : board().AllSymbols) {
        EXPECT_EQ(tile->object().transform.position, tile->home) << tile->object().name;
    }
}

TEST_F(SingleList, ATapOnAPlacedTileSendsItHomeAndTheNextTileFillsTheGap) {
    queue({"ФИКСИКИ"});
    spell_by_taps("ФИК");
    // The row goes from Ф И К to Ф, a gap, К. The С then lands in cell 1 and gives Ф С К, while
    // cell 3, where an appended tile would go, stays empty.
    GameScreenTile* second = board().in_cell(1);
    game.tap(second->object().name);
    EXPECT_EQ(board().in_cell(1), nullptr);
    EXPECT_FALSE(second->placed);
    game.wait(0.2);
    game.tap(pool_tile("С").object().name);
    ASSERT_NE(board().in_cell(1), nullptr) << "the first empty cell, not the end of the row";
    EXPECT_EQ(board().in_cell(1)->label()->text, "С");
    EXPECT_EQ(board().in_cell(3), nullptr);
}

TEST_F(SingleList, TypingSpellsTheTitleASpaceIncluded) {
    queue({"БАРАШЕК ШОН", "ФИКСИКИ"});
    // Lower-case keys must find the upper-case tiles. These are ten characters with the space;
    // Backspace leaves nine, and the two typed after it complete the eleven of the title.
    type("барашек шо");
    EXPECT_EQ(placed_count(), 10u);
    game.engine().press_key(tt::Key::Backspace);
    game.frames(1);
    EXPECT_EQ(placed_count(), 9u) << "Backspace takes back the О";
    type("он");
    EXPECT_EQ(game.text("CartoonName"), "БАРАШЕК ШОН");
}

// The key must do the whole job of GameScreenBack: close the variant and leave the menu in view.
TEST_F(SingleList, EscapeLeavesAsTheBackControlDoes) {
    game.engine().press_key(tt::Key::Escape);
    game.frames(1);
    EXPECT_FALSE(game.visible("GameScreenUI"));
    EXPECT_TRUE(game.visible("MenuUI"));
}

}  // namespace
