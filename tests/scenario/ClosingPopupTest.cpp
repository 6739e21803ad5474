// A popup that is closing is still drawn while it shrinks and fades, but from the frame its close
// starts a tap goes past it: none of its controls can be pressed again by a quick second tap.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/automation/ScriptRunner.hpp"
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
// later, meets the location list below, not the restart.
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

}  // namespace
