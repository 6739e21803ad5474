// The moments around play: the card of a completed location over the list, the counter of the
// question on show, and Escape (a phone's back) closing the popup on top through its own close.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Key.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/progress/WinPopUp.hpp"
#include "game/state/Language.hpp"
#include "game/state/Sounds.hpp"
#include "game/state/StoreKeys.hpp"
#include "tests/scenario/RewardFixture.hpp"

namespace {

using reward::Reward;

// Plays the moments around a question on top of the Reward fixture, whose helpers open, solve and
// confirm questions. One helper here brings location 10 to its end, the other sends Escape and
// runs the frame that handles it.
class Moments : public Reward {
protected:
    // Leaves the game just after OK on the last question of location 10. Question indexes count
    // from 0, so 29 is the thirtieth, and with 29 stars already held this solve makes the "30/30"
    // on the card.
    void end_location_10_at_its_ok(const std::string& lang) {
        // The code is looked up and dereferenced unchecked, so lang must be one the game knows;
        // the tests pass "eng" and "rus".
        game::set_current_language(*game::language_from_code(lang));
        game.store().set_string("lang", lang);
        game.store().set_int(game::keys::quest(10), 29);
        game.store().set_int(game::keys::stars_loc(10), 29);
        // The running session keeps its own count, so it is set along with the stored one;
        // otherwise the two would disagree when the last star is added.
        testing_support::session().global_script.stars_loc(10) = 29;
        // Location 10 needs its pack marked as installed, or its entry would offer the download.
        game.store().set_string("loc10_download", "yes");
        game.enter_location(10);
        solve();
        ok();
    }
    void escape() {
        game.engine().press_key(tt::Key::Escape);
        game.frames(1);
    }
};

TEST_F(Moments, ALocationCompletedShowsItsCardOverTheListUntilATapThatReachesTheList) {
    end_location_10_at_its_ok("eng");
    game.wait(1.0);
    ASSERT_TRUE(game.visible("LocationUI"));
    ASSERT_TRUE(game.visible("location_complete"));
    EXPECT_EQ(game.text("location_complete_t"), "Location complete!");
    EXPECT_EQ(game.text("location_complete_stars"), "★ 30/30");
    EXPECT_FALSE(game.text("location_complete_name").empty());
    // Looks at the latest sound only, so nothing else may play after the card's own.
    EXPECT_EQ(game.engine().audio().played().back().name, game::sounds::location_complete);
    // The card takes no taps: the one that closes it reaches the list as before.
    game.tap("Button_Loc10");
    game.wait(0.4);
    EXPECT_FALSE(game.visible("location_complete"));
    EXPECT_TRUE(game.visible("pop_up_restart")) << "the finished location offers its restart";
}

TEST_F(Moments, TheCardClosesByItselfAfterTwoSecondsAndSpeaksRussian) {
    end_location_10_at_its_ok("rus");
    game.wait(1.0);
    ASSERT_TRUE(game.visible("location_complete"));
    EXPECT_EQ(game.text("location_complete_t"), "Локация пройдена!");
    // Longer than the two seconds the card stays up, with room for its closing.
    game.wait(2.5);
    EXPECT_FALSE(game.visible("location_complete"));
    game.wait(game::RestartLocations::end_signal_seconds + 4.0);
    EXPECT_FALSE(game.visible("location_complete"))
        << "the last star landing signals the end again: the card stays closed";
}

TEST_F(Moments, TheCounterShowsTheQuestionOnShowOfThoseTheLocationAsks) {
    // The index counts from 0 and the counter from 1: index 6 reads "7 / 50", and OK moves it to
    // "8 / 50".
    open_question(1, 6);
    EXPECT_EQ(game.text("question_counter"), "7 / 50");
    solve();
    ok();
    game.wait(1.0);
    EXPECT_EQ(game.text("question_counter"), "8 / 50");
    open_question(11, 0);
    EXPECT_EQ(game.text("question_counter"), "1 / 30") << "location 11 asks 30 of its 50";
}

TEST_F(Moments, ATileSlashesAZeroSoThatItReadsApartFromAnO) {
    open_question(1, 0);
    AllSymbolsScript& zero = *board().AllSymbols.at(0);
    AllSymbolsScript& oh = *board().AllSymbols.at(1);
    // The labels are overwritten, so the check does not depend on which letters the question
    // dealt.
    zero.label()->text = "0";
    oh.label()->text = "O";
    game.frames(1);
    // Every tile's slash has the same name, so a lookup by name cannot tell whose is showing. The
    // two checks below ask each tile's own child.
    EXPECT_TRUE(game.visible(zero.object().find("ZeroSlash")->name)) << "some slash shows";
    EXPECT_TRUE(zero.object().find("ZeroSlash")->active_in_hierarchy());
    EXPECT_FALSE(oh.object().find("ZeroSlash")->active_in_hierarchy());
}

struct EscapeCase {
    const char* name;
    // A function rather than a button name, because some popups need several steps to reach.
    std::function<void(testing_support::GameHarness&)> open;
    const char* popup;
    const char* screen;  // that stays on show
};

class EscapeClosesThePopup : public Moments, public testing::WithParamInterface<EscapeCase> {};

// The waits let each popup finish opening before Escape and finish closing after it. The screen
// check proves that one press closes the popup without also leaving the screen beneath.
TEST_P(EscapeClosesThePopup, OnTopThroughItsCloseControlAndGoesNoFurther) {
    const EscapeCase& c = GetParam();
    game.wait(1.0);
    c.open(game);
    game.wait(0.6);
    ASSERT_TRUE(game.visible(c.popup));
    escape();
    game.wait(1.2);
    EXPECT_FALSE(game.visible(c.popup));
    EXPECT_TRUE(game.visible(c.screen));
    // Nothing is checked after this press; it only has to run without a popup to close.
    escape();  // nothing open now: back as before, where there is a back
}

void to_list(testing_support::GameHarness& g) {
    g.tap("go_location_screen");
    g.wait_for_screen();
}

INSTANTIATE_TEST_SUITE_P(
    Popups, EscapeClosesThePopup,
    testing::Values(EscapeCase{"settings", [](auto& g) { g.tap("settings_button"); },
                               "settings_popup", "MenuUI"},
                    EscapeCase{"information", [](auto& g) { g.tap("info_button"); }, "info_popup",
                               "MenuUI"},
                    EscapeCase{"daily_challenge", [](auto& g) { g.tap("dayly_button"); },
                               "daily_challenge", "MenuUI"},
                    EscapeCase{"download",
                               [](auto& g) {
                                   // The start marks location 2 as not downloaded, so its entry
                                   // brings up the download popup.
                                   to_list(g);
                                   g.tap("Button_Loc2");
                               },
                               "Start_Download", "LocationUI"},
                    EscapeCase{"hint",
                               [](auto& g) {
                                   g.enter_location(1);
                                   g.tap("But_1Podskazka");
                               },
                               "But_1PodskazkaOff", "QuestionsUI"}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

// The exception to the cases above: a solved question is left through its OK, so Escape must
// change neither the popup nor the screen.
TEST_F(Moments, EscapeLeavesTheSolvedPopupAlone) {
    open_question(1, 0);
    solve();
    escape();
    game.wait(0.6);
    EXPECT_TRUE(game.visible("WinPopUpPanel"));
    EXPECT_TRUE(game.visible("QuestionsUI"));
}

}  // namespace
