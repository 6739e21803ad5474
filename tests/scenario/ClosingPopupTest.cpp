// A popup that is closing is still drawn while it shrinks and fades. From the frame its close
// starts none of its controls can be pressed again by a quick second tap, and until it has faded
// such a tap is swallowed by the popup, not passed to what lies below.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/automation/ScriptRunner.hpp"
#include "game/play/AllSymbolsScript.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/scene/ScriptCommands.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::GameHarness;

struct ClosingPopupCase {
    const char* name;
    std::function<void(GameHarness&)> open;  // brings the popup up, from the menu
    const char* close;                       // the control that closes it
    const char* control;                     // a control of the popup that must go dead
    const char* popup;
};

void PrintTo(const ClosingPopupCase& c, std::ostream* out) {
    *out << c.name;
}

void open_list(GameHarness& game) {
    game.tap("go_location_screen");
    game.wait_for_screen();
}

class ClosingPopup : public testing::TestWithParam<ClosingPopupCase> {
protected:
    GameHarness game;
};

TEST_P(ClosingPopup, TakesNoTapsFromTheFrameItsCloseStarts) {
    const ClosingPopupCase& c = GetParam();
    game.start();
    if (std::string(c.close) != "StartChangeLang_eng") {
        game.tap("StartChangeLang_eng");
    }
    c.open(game);
    ASSERT_TRUE(game.visible(c.popup)) << "the popup must be up before it is closed";
    game.wait(0.4);  // let it finish opening
    tt::Object& control = game.object(c.control);
    ASSERT_EQ(game.engine().hit_test(tt::Engine::tap_point(control)), &control)
        << "an open popup's control takes taps";

    game.tap(c.close);
    const tt::Object* hit = game.engine().hit_test(tt::Engine::tap_point(control));
    EXPECT_NE(hit, &control) << "a finger at " << c.control << " reaches "
                             << (hit != nullptr ? hit->name : "nothing");
    std::string why;
    EXPECT_FALSE(game.engine().tap(control, &why));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, ClosingPopup,
    testing::Values(ClosingPopupCase{"restart",
                                     [](GameHarness& game) {
                                         game.store().set_int("loc1_complited", 1);
                                         open_list(game);
                                         game.tap("Button_Loc1");
                                     },
                                     "Close", "RestartLoc", "pop_up_restart"},
                    ClosingPopupCase{"download",
                                     [](GameHarness& game) {
                                         open_list(game);
                                         game.tap("Button_Loc2");
                                     },
                                     "download_close", "Start_Download", "download_popup"},
                    ClosingPopupCase{"information",
                                     [](GameHarness& game) { game.tap("info_button"); },
                                     "info_close", "info_close", "info_popup"},
                    ClosingPopupCase{"language_chooser", [](GameHarness&) {}, "StartChangeLang_eng",
                                     "StartChangeLang_rus", "ui_start_language_change"},
                    ClosingPopupCase{"solved_question",
                                     [](GameHarness& game) {
                                         game.enter_location(1);
                                         tt::ScriptRunner runner(game.engine());
                                         game::register_game_script_commands(runner, game.engine());
                                         ASSERT_EQ(runner.run("spell SPONGE BOB"), std::nullopt);
                                     },
                                     "OK_Button", "OK_Button", "WinPopUpPanel"}),
    [](const auto& param) { return std::string{param.param.name}; });

// A player who closes the restart popup and taps again where its restart control was, a moment
// later, meets the fading popup: the location stays finished.
TEST(ClosingRestartPopup, AQuickTapWhereRestartWasLeavesTheLocationFinished) {
    GameHarness game;
    game.start();
    game.tap("StartChangeLang_eng");
    game.store().set_int("loc1_complited", 1);
    open_list(game);
    game.tap("Button_Loc1");
    game.wait(0.4);
    game.tap("Close");
    game.wait(0.2);
    game.tap_where("RestartLoc");
    EXPECT_EQ(game.store().get_int("loc1_complited"), 1);
    EXPECT_EQ(game.store().get_int("loc1_agane"), 0);
    EXPECT_EQ(game.store().get_int("1Loc_quest"), 0);
}

int placed_tiles() {
    int placed = 0;
    for (const game::AllSymbolsScript* tile :
         testing_support::live(testing_support::session().board).AllSymbols) {
        placed += tile->state == 1 ? 1 : 0;
    }
    return placed;
}

// Where a finger on the control also lies over a letter tile of the pool, if anywhere.
std::optional<tt::Vec2> over_a_tile(const tt::Object& control) {
    const tt::RectF c = control.world_bounds();
    for (const game::AllSymbolsScript* tile :
         testing_support::live(testing_support::session().board).AllSymbols) {
        const tt::RectF t = tile->object().world_bounds();
        const float left = std::max(c.x, t.x);
        const float top = std::max(c.y, t.y);
        const float right = std::min(c.x + c.w, t.x + t.w);
        const float bottom = std::min(c.y + c.h, t.y + t.h);
        if (left < right && top < bottom) {
            return tt::Vec2{(left + right) / 2, (top + bottom) / 2};
        }
    }
    return std::nullopt;
}

// A double tap on "Buy", where it lies over a letter tile: the first tap buys the letter, the
// second lands on the fading popup and not on the tile below.
TEST(ClosingHintPopup, ADoubleTapOnBuyBuysOnceAndPlacesNoOtherTile) {
    GameHarness game;
    game.start();
    game.tap("StartChangeLang_eng");
    game.enter_location(1);
    game.tap("But_1Podskazka");
    game.wait(0.4);
    const std::optional<tt::Vec2> finger = over_a_tile(game.object("But_1PodskazkaOn"));
    ASSERT_TRUE(finger.has_value()) << "Buy lies over no letter tile";
    for (int tap = 0; tap < 2; ++tap) {
        game.engine().pointer_down(*finger);
        game.engine().pointer_up(*finger);
        game.frames(2);
    }
    game.wait(0.4);
    EXPECT_EQ(game.store().get_float("money"), 290.0f) << "the letter is bought once";
    EXPECT_EQ(placed_tiles(), 1) << "only the bought letter is placed";
}

// The download popup closed and opened again at once stays open: the first close, a second
// later, does not hide the popup the player has opened since.
TEST(ClosingDownloadPopup, OpenedAgainSoonAfterItsCloseItStaysOpen) {
    GameHarness game;
    game.start();
    game.tap("StartChangeLang_eng");
    open_list(game);
    game.tap("Button_Loc2");
    game.wait(0.4);
    game.tap("download_close");
    game.wait(0.35);  // faded: the list takes taps again
    game.tap("Button_Loc2");
    game.wait(1.0);
    EXPECT_TRUE(game.visible("download_popup"));
    EXPECT_TRUE(game.visible("Start_Download"));
}

}  // namespace
