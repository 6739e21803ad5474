// The hints of the question screen as a player buys them: one letter, weed out the decoys,
// the paid skip and the video skip, with their prices and the moments they are refused.
#include <gtest/gtest.h>

#include "engine/ads/DemoVideo.hpp"
#include "engine/core/Animator.hpp"
#include "game/hints/Podskazki.hpp"
#include "game/progress/WinPopUp.hpp"
#include "game/screens/GamePathfinder.hpp"
#include "tests/scenario/RewardFixture.hpp"

namespace {

using game::Podskazki;

constexpr double popup_closes = 0.8;  // 0.75 s
constexpr double videos_ready = 2.0;  // the demo networks start and load

// Each test starts on the first question of location 1 with 300 coins. Hints are bought through
// their popups by buy(), or called directly where a test needs to get past a popup or the input
// lock.
class Hints : public reward::Reward {
protected:
    void SetUp() override {
        Reward::SetUp();
        open_question(1, 0);
    }

    Podskazki& hints() { return testing_support::live(testing_support::session().hints); }
    int question_index() { return game.store().get_int(game::keys::quest(1)); }

    // Sets the balance outright instead of adding to it: set_coins(9) leaves 9 coins, whatever was
    // there before.
    void set_coins(float coins) { testing_support::session().wallet.settle(coins); }
    // Opens hint N's popup and presses its confirm control, as a player would.
    void buy(int n) {
        const std::string hint = std::to_string(n);
        game.tap("But_" + hint + "Podskazka");
        // The confirm control sits in the popup, so it is tapped only once the popup has had time
        // to open.
        game.wait(popup_opens);
        game.tap("But_" + hint + "PodskazkaOn");
    }
    bool confirm_available(int n) {
        // Hints count from 1 and confirm_looks from 0, so hint 3 reads entry 2. An n of 0 would
        // turn into a huge index.
        return hints().confirm_looks[static_cast<std::size_t>(n - 1)]->get_bool("available");
    }
    // write_letters runs in cell order: entry k is the tile that belongs in cell k.
    AllSymbolsScript& own_tile(std::size_t k) { return *hints().write_letters.at(k); }
    AllSymbolsScript& a_decoy() { return *hints().wrong_letters.front(); }
    // Null while no video plays, which the tests use to tell that a skip was refused.
    tt::DemoVideo* video_on_show() { return game.engine().ads().demo_screens().video_on_show(); }
    void watch_video_skip() {
        game.tap("RewardSkip");
        // A failed ASSERT leaves only this helper, not the calling test; it is here to keep the
        // next line from using a null video.
        ASSERT_NE(video_on_show(), nullptr) << "the video starts";
        video_on_show()->finish(true);
        // The game acts on the finished video in a later frame, so one is run before the caller
        // checks anything.
        game.frames(1);
    }
};

// A balance equal to the price buys the hint; one coin less leaves the popup open and the coins
// as they were, and the confirm control shows it cannot be bought.
struct PriceCase {
    const char* name;
    // Counted from 1, as in the control names.
    int hint;
    float coins;
    bool bought;
};

class HintPrice : public Hints, public testing::WithParamInterface<PriceCase> {};

TEST_P(HintPrice, IsBoughtOnlyWithEnoughCoins) {
    const PriceCase& c = GetParam();
    set_coins(c.coins);
    buy(c.hint);
    // In hint order, so that hint n finds its price at n - 1.
    const float prices[] = {Podskazki::one_letter_price, Podskazki::weed_out_price,
                            Podskazki::skip_price};
    const float price = prices[c.hint - 1];
    // For the second hint, 50 coins leave 0 while 49 stay 49.
    EXPECT_EQ(coins(), c.bought ? c.coins - price : c.coins);
    EXPECT_EQ(testing_support::session().wallet.shown(), coins())
        << "the shown value and the stored balance move together";
    if (!c.bought) {
        EXPECT_FALSE(confirm_available(c.hint));
        // Longer than a popup takes to close: one that had wrongly begun to close would be gone by
        // the check below.
        game.wait(popup_closes);
        EXPECT_TRUE(game.visible("podskazka_" + std::to_string(c.hint))) << "stays open";
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, HintPrice,
                         testing::Values(PriceCase{"letter_at_price", 1, 10.0f, true},
                                         PriceCase{"letter_one_short", 1, 9.0f, false},
                                         PriceCase{"weed_out_at_price", 2, 50.0f, true},
                                         PriceCase{"weed_out_one_short", 2, 49.0f, false},
                                         PriceCase{"skip_at_price", 3, 100.0f, true},
                                         PriceCase{"skip_one_short", 3, 99.0f, false}),
                         [](const auto& test) { return std::string{test.param.name}; });

TEST_F(Hints, APopupClosesInThreeQuartersOfASecondWithoutBuying) {
    game.tap("But_2Podskazka");
    game.wait(popup_opens);
    game.tap("But_2PodskazkaOff");
    // The two checks, at 0.7 s and 0.8 s, bracket the 0.75 s the closing takes.
    game.wait(0.7);
    EXPECT_TRUE(game.visible("podskazka_2")) << "still closing";
    game.wait(0.1);
    EXPECT_FALSE(game.visible("podskazka_2"));
    EXPECT_EQ(coins(), 300.0f);
}

TEST_F(Hints, OneLetterFliesIntoTheFirstEmptyCell) {
    buy(1);
    // Gives the tile time to fly to its cell; the other letter tests wait the same.
    game.wait(0.5);
    EXPECT_EQ(in_cell(0), &own_tile(0));
    EXPECT_EQ(coins(), 290.0f);
}

TEST_F(Hints, OneLetterPassesOverACellWhoseTileSitsElsewhere) {
    tap(a_decoy());    // into cell 0
    tap(own_tile(0));  // cell 0's own tile goes to cell 1
    tap(*in_cell(0));  // the decoy goes home: cell 0 is empty, its tile is in cell 1
    // Cell 0 is empty but its tile is in use, and cell 1 is taken, so the hint has to go on to
    // cell 2.
    buy(1);
    game.wait(0.5);
    EXPECT_EQ(in_cell(0), nullptr);
    EXPECT_EQ(in_cell(2), &own_tile(2)) << "the next empty cell with its tile in the pool";
}

TEST_F(Hints, OneLetterOnTheLastMissingLetterSolvesTheQuestion) {
    const std::size_t cells = board().CurrSymbols.size();
    // Fills all cells but the last. Writing k + 1 < cells, not k < cells - 1, keeps an empty board
    // from wrapping the unsigned count.
    for (std::size_t k = 0; k + 1 < cells; ++k) {
        tap(own_tile(k));
    }
    buy(1);
    game.wait(0.5);
    EXPECT_TRUE(testing_support::session().win_popup.win_popap_active);
    EXPECT_EQ(question_index(), 1);
}

TEST_F(Hints, OneLetterWithEveryCellFullCostsItsPriceAndMovesNothing) {
    solve();
    std::vector<AllSymbolsScript*> placed;
    for (std::size_t k = 0; k < board().CurrSymbols.size(); ++k) {
        placed.push_back(in_cell(k));
    }
    // Called directly because solving sets the input lock, under which the popup would not open.
    hints().But_1PodskazkaOn();  // a popup opened before could still be confirmed
    game.wait(0.5);
    EXPECT_EQ(coins(), 290.0f);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        EXPECT_EQ(in_cell(k), placed[k]) << "cell " << k;
    }
}

TEST_F(Hints, WeedOutHidesEveryDecoyAndTakesOneOutOfItsCell) {
    AllSymbolsScript& decoy = a_decoy();
    // The decoy has to sit in a cell first, so that the hint is seen to empty the cell as well as
    // hide the tile.
    tap(decoy);
    ASSERT_EQ(in_cell(0), &decoy);
    buy(2);
    game.frames(1);
    EXPECT_EQ(in_cell(0), nullptr);
    for (AllSymbolsScript* tile : hints().wrong_letters) {
        EXPECT_FALSE(tile->object().active_self());
    }
    // The tiles of the answer must survive, or the question could no longer be solved.
    for (AllSymbolsScript* tile : hints().write_letters) {
        EXPECT_TRUE(tile->object().active_self());
    }
    EXPECT_EQ(coins(), 250.0f);
}

TEST_F(Hints, ThePaidSkipOpensTheSkipFormAndBooksTheStarAtOkWithoutCoins) {
    buy(3);
    EXPECT_TRUE(testing_support::session().win_popup.question_skip);
    EXPECT_TRUE(testing_support::session().button_block.block);
    // The index moves on at the purchase, while the star is booked only after OK.
    EXPECT_EQ(question_index(), 1);
    EXPECT_EQ(coins(), 200.0f);
    game.wait(popup_opens);
    ok();
    // Waits as long as an ordinary reward takes to arrive, so the unchanged 200 shows that none
    // was paid.
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 200.0f);
    EXPECT_EQ(stars(), 1.0f);
}

TEST_F(Hints, APaidSkipConfirmedTwiceQuicklyIsPaidOnce) {
    buy(3);
    game.press_directly("But_3PodskazkaOn");  // the closing popup takes no taps; still refused
    // 300 less one price of 100; a second charge would leave 100, and a second skip would move the
    // index to 2.
    EXPECT_EQ(coins(), 200.0f);
    EXPECT_EQ(question_index(), 1);
    EXPECT_TRUE(hints().pods_3_active);
    game.wait(1.8);
    EXPECT_FALSE(hints().pods_3_active) << "1.75 s later a skip may be bought again";
}

TEST_F(Hints, ThePopupsDoNotOpenUnderTheInputLock) {
    solve();
    // Pressed directly, so that the refusal comes from the button's own handler and not from a tap
    // that never reached it.
    for (const char* button : {"But_1Podskazka", "But_2Podskazka", "But_3Podskazka"}) {
        game.press_directly(button);
    }
    for (const char* popup : {"podskazka_1", "podskazka_2", "podskazka_3"}) {
        EXPECT_FALSE(game.visible(popup)) << popup;
    }
}

TEST_F(Hints, AHintBoughtWhileThePayCountsUpIsPaidOnce) {
    solve();
    ok();
    game.wait(0.6);  // the lock is lifted; the coins of the solved question still count up
    buy(1);
    game.wait(pay_arrives);
    // The price is taken while the reward is still being added. Both changes must survive: a
    // count-up that wrote back a total worked out beforehand would undo the purchase.
    EXPECT_EQ(coins(), 300.0f + game::WinPopUp::pay - Podskazki::one_letter_price);
    EXPECT_EQ(testing_support::session().wallet.shown(), coins());
}

TEST_F(Hints, AWatchedVideoSkipPaysTheOrdinaryReward) {
    game.wait(videos_ready);
    watch_video_skip();
    EXPECT_TRUE(testing_support::session().win_popup.start);
    EXPECT_FALSE(testing_support::session().win_popup.question_skip) << "the ordinary form";
    EXPECT_EQ(question_index(), 1);
    game.wait(popup_opens);
    ok();
    game.wait(pay_arrives);
    EXPECT_EQ(coins(), 300.0f + game::WinPopUp::pay);
}

TEST_F(Hints, AVideoSkipLeftEarlyLeavesTheQuestion) {
    game.wait(videos_ready);
    // A copy, so that the check at the end compares with the title as it was and not with the
    // board's current one.
    const std::string title = board().currCartoonsName;
    game.tap("RewardSkip");
    game.tap("ad_video_close");
    game.wait(1.0);
    EXPECT_FALSE(testing_support::session().win_popup.start);
    EXPECT_EQ(question_index(), 0);
    EXPECT_EQ(board().currCartoonsName, title);
}

// The end board of a location asks no question: neither skip may move the index past the end.
TEST_F(Hints, NoSkipOnTheEndBoard) {
    // Questions count from 0, so an index equal to the size is one past the last question.
    open_question(10, game::locations::size(10));
    game.wait(videos_ready);
    // Well above the skip price of 100, so a refusal cannot be put down to a lack of coins.
    set_coins(300.0f);
    hints().But_3PodskazkaOn();
    hints().RewardSkip();
    game.frames(1);
    EXPECT_EQ(video_on_show(), nullptr) << "no video is played";
    EXPECT_EQ(coins(), 300.0f) << "no coins are taken";
    EXPECT_EQ(game.store().get_int(game::keys::quest(10)), game::locations::size(10));
    EXPECT_FALSE(testing_support::session().win_popup.start);
}

// While a solved question waits for OK, neither skip runs the popup again.
TEST_F(Hints, NoSecondSkipWhileTheSolvedPopupWaits) {
    game.wait(videos_ready);
    watch_video_skip();
    EXPECT_TRUE(testing_support::session().win_popup.win_popap_active);
    game.press_directly("RewardSkip");
    EXPECT_EQ(video_on_show(), nullptr);
    hints().But_3PodskazkaOn();
    EXPECT_EQ(question_index(), 1) << "moved once";
    // Still 300: the paid skip took no price, and the video skip's reward waits for OK.
    EXPECT_EQ(coins(), 300.0f);
}

TEST_F(Hints, AVideoThatEndsAfterThePlayerSolvedTheQuestionSkipsNothing) {
    game.wait(videos_ready);
    game.tap("RewardSkip");
    ASSERT_NE(video_on_show(), nullptr);
    hints().But_3PodskazkaOn();  // the question moves on while the video plays
    // The video reports success for a question that is no longer on the board. Counting it would
    // move the index to 2 and pass over a question the player never saw.
    video_on_show()->finish(true);
    game.frames(1);
    EXPECT_EQ(question_index(), 1);
    EXPECT_TRUE(testing_support::session().win_popup.question_skip)
        << "the paid skip's popup is the one on show";
}

TEST_F(Hints, AfterAVideoSkipThePlayerCannotLeaveBeforeOk) {
    game.wait(videos_ready);
    watch_video_skip();
    EXPECT_TRUE(testing_support::session().button_block.block);
    // Reaches the button past the popup, so the lock itself has to refuse; the wait gives a
    // wrongly started screen change time to show.
    game.press_directly("BackQuestButton");
    game.wait(1.0);
    EXPECT_TRUE(game.visible("QuestionsUI"));
    EXPECT_FALSE(game.visible("LocationUI"));
}

}  // namespace
