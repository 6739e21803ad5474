// The splash, the three screen panels and the transitions between them, played headless.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Animator.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/scene/ScriptCommands.hpp"
#include "game/screens/CameraController.hpp"
#include "game/screens/GamePathfinder.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::GameHarness;

// The order here is the order in which panels_in_view lists the panels.
constexpr std::array<const char*, 3> panels{"MenuUI", "LocationUI", "QuestionsUI"};

// The one panel in view, or a list of all that are, so a failure says what the player sees.
std::string panels_in_view(GameHarness& game) {
    std::string shown;
    for (const char* panel : panels) {
        if (game.visible(panel)) {
            // Two panels in view give "MenuUI and LocationUI", which equals no single name, so a
            // test that expects one panel also fails when a second one shows.
            shown += shown.empty() ? panel : std::string(" and ") + panel;
        }
    }
    return shown.empty() ? "no panel" : shown;
}

// Starts each test on the menu with English chosen. The transition and camera suites below derive
// from it, so their cases begin from the same state.
class Screens : public testing::Test {
protected:
    void SetUp() override {
        game.start();
        game.tap("StartChangeLang_eng");
    }
    game::GamePathfinder& pathfinder() {
        return game.component<game::GamePathfinder>("Main Camera");
    }
    // The tests read this flag as "a transition is running": it is up from an accepted request
    // until the panels switch, and a refused request leaves it down.
    bool curtain() { return game.component<tt::Animator>("hlopushka").get_bool("start"); }

    GameHarness game;
};

// Keeps its own harness because the SetUp of Screens starts the game without naming the splash and
// goes straight on to pick a language. The checks at 0.95 s and 1.05 s enclose the one-second
// mark.
TEST(Splash, ShowsForOneSecondThenTheMenu) {
    GameHarness game;
    game.start("Splash");
    game.wait(0.95);
    EXPECT_EQ(game.engine().scene()->name(), "Splash") << "the splash stays for a full second";
    game.wait(0.1);
    ASSERT_EQ(game.engine().scene()->name(), "Game");
    EXPECT_EQ(panels_in_view(game), "MenuUI") << "the game opens on the menu";
}

TEST_F(Screens, MenuAndListCountTheCoinsAndStars) {
    // The value goes straight into the store, with no wallet call, and the menu's counter must
    // follow it within one frame.
    game.store().set_float("money", 420.0f);
    game.frames(1);
    EXPECT_EQ(game.text("money_t_2"), "420");
    EXPECT_EQ(game.text("stars_t_2"), "0");
    game.tap("go_location_screen");
    game.wait_for_screen();
    EXPECT_EQ(game.text("money_t_3"), "420");
    EXPECT_EQ(game.text("stars_t_3"), "0");
}

TEST_F(Screens, InformationOpensAndClosesOnTheMenu) {
    game.tap("info_button");
    EXPECT_TRUE(game.visible("info_popup"));
    EXPECT_EQ(game.text("info"), "information");
    game.tap("info_close");
    // The popup is not gone at the press, so the check waits until its closing is over.
    game.wait(0.4);
    EXPECT_FALSE(game.visible("info_popup"));
}

TEST_F(Screens, PlayOpensTheListUnderTheCurtain) {
    game.tap("go_location_screen");
    // The switch is due 0.5 s after the request: the check at 0.45 s must still find the old
    // panel, and the one at 0.55 s the new one.
    game.wait(0.45);
    EXPECT_TRUE(curtain()) << "the transition animation plays while the panels wait";
    EXPECT_EQ(panels_in_view(game), "MenuUI") << "the old panel stays until the switch";
    game.wait(0.1);
    EXPECT_FALSE(curtain());
    EXPECT_EQ(panels_in_view(game), "LocationUI");
    EXPECT_EQ(pathfinder().pending_transitions(), 0);
}

TEST_F(Screens, ListReturnsToTheMenuOnPointerDown) {
    game.tap("go_location_screen");
    game.wait_for_screen();
    game.engine().tap(game.object("LocationsButtons"));  // the press alone, before any frame
    EXPECT_TRUE(curtain()) << "the return starts when the pointer goes down";
    game.wait_for_screen();
    EXPECT_EQ(panels_in_view(game), "MenuUI");
}

// One attempt at a transition: the two session flags are set first, then go is called, and target
// names the panel expected in view afterwards.
struct LockCase {
    const char* name;
    bool block;
    bool end_loc;
    std::function<void(game::GamePathfinder&)> go;
    const char* target;  // nullptr: the transition is refused
};

class TransitionLock : public Screens, public testing::WithParamInterface<LockCase> {};

TEST_P(TransitionLock, RunsOrIsRefused) {
    const LockCase& c = GetParam();
    testing_support::session().button_block.block = c.block;
    testing_support::session().restart_locations.end_loc = c.end_loc;
    c.go(pathfinder());
    if (c.target == nullptr) {
        EXPECT_FALSE(curtain()) << "a refused transition plays no animation";
        EXPECT_EQ(pathfinder().pending_transitions(), 0);
        // Waits out a transition's time although nothing is pending, so that a panel switched late
        // is caught too.
        game.wait_for_screen();
        EXPECT_EQ(panels_in_view(game), "MenuUI") << "a refused transition changes no panel";
        return;
    }
    // In the menu case the target is the panel already in view, so this check is what shows that
    // the transition ran at all.
    EXPECT_TRUE(curtain());
    game.wait_for_screen();
    EXPECT_EQ(panels_in_view(game), c.target);
}

// The first three cases give the rule for the list: block refuses it unless end_loc is set as
// well. The last two run with block set and end_loc clear, the very state that refuses the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionLock,
    testing::Values(LockCase{"list_refused_while_locked", true, false,
                             [](auto& p) { p.go_location_screen(); }, nullptr},
                    LockCase{"list_allowed_when_location_ended", true, true,
                             [](auto& p) { p.go_location_screen(); }, "LocationUI"},
                    LockCase{"list_allowed_unlocked", false, false,
                             [](auto& p) { p.go_location_screen(); }, "LocationUI"},
                    LockCase{"menu_ignores_lock", true, false, [](auto& p) { p.go_main_menu(); },
                             "MenuUI"},
                    LockCase{"questions_ignore_lock", true, false,
                             [](auto& p) { p.go_question_screen(); }, "QuestionsUI"}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

// The first request is made at 0 s and switches at 0.5 s; the second is made at 0.2 s and switches
// at 0.7 s. The checks fall at 0.51 s and 0.71 s, just after each switch, so a second request that
// cancelled or restarted the first would fail the earlier check.
TEST_F(Screens, TransitionsDoNotCancelEachOther) {
    pathfinder().go_location_screen();
    game.wait(0.2);
    pathfinder().go_question_screen();
    game.wait(0.31);
    EXPECT_EQ(panels_in_view(game), "LocationUI")
        << "the first transition ends after its own 0.5 s";
    EXPECT_FALSE(curtain()) << "each transition clears the flag when it switches";
    game.wait(0.2);
    EXPECT_EQ(panels_in_view(game), "QuestionsUI")
        << "the later transition replaces the first target";
    EXPECT_EQ(pathfinder().pending_transitions(), 0);
}

// op is the camera method to call, and flag is the one animator flag that must be true after it.
struct CameraCase {
    const char* name;
    void (game::CameraController::*op)();
    const char* flag;
};

class CameraFlags : public Screens, public testing::WithParamInterface<CameraCase> {};

TEST_P(CameraFlags, LeaveExactlyOneTrueWrittenInOrder) {
    auto& animator = game.component<tt::Animator>("Main Camera");
    constexpr std::array<const char*, 4> flags{"go_menu_from_locations", "go_locations_from_menu",
                                               "go_locations_from_questions", "go_questions"};
    // Every flag starts at the opposite of where it must end, so that each write shows.
    std::vector<std::string> written;
    for (const char* flag : flags) {
        // For go_questions this sets that flag false and the other three true. The value is set
        // before the callback is bound, so this preparing write stays out of the recorded list.
        animator.set_bool(flag, std::string(flag) != GetParam().flag);
        animator.bind(flag, [&written, flag](bool) { written.emplace_back(flag); });
    }
    (game.component<game::CameraController>("Main Camera").*GetParam().op)();
    for (const char* flag : flags) {
        EXPECT_EQ(animator.get_bool(flag), std::string(flag) == GetParam().flag) << flag;
    }
    // Comparing the whole list checks the count as well as the order: a flag left out, written
    // twice or written out of turn makes the lists differ.
    EXPECT_EQ(written, std::vector<std::string>(flags.begin(), flags.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraFlags,
    testing::Values(
        CameraCase{"menu_from_locations", &game::CameraController::button_go_menu_from_locations,
                   "go_menu_from_locations"},
        CameraCase{"locations_from_menu", &game::CameraController::button_go_locations_from_menu,
                   "go_locations_from_menu"},
        CameraCase{"locations_from_questions",
                   &game::CameraController::button_go_locations_from_questions,
                   "go_locations_from_questions"},
        CameraCase{"questions", &game::CameraController::button_go_questions, "go_questions"}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

// Goes through the real controls, where CameraFlags calls the methods directly. Each flag is read
// right after the tap, so the camera must start with the transition and not at its end.
TEST_F(Screens, ControlsMoveTheCameraWithTheScreens) {
    auto& animator = game.component<tt::Animator>("Main Camera");
    game.tap("go_location_screen");
    EXPECT_TRUE(animator.get_bool("go_locations_from_menu"));
    game.wait_for_screen();
    game.tap("LocationsButtons");
    EXPECT_TRUE(animator.get_bool("go_menu_from_locations"));
}

// run gives back nothing on success and a failure text otherwise. The script has no wait between
// its two commands, so expect-screen itself must hold until the switch; the second script then
// proves that a wrong panel is reported with the one found.
TEST_F(Screens, ScriptsCheckTheScreenOnceTheTransitionIsOver) {
    tt::ScriptRunner runner(game.engine());
    game::register_game_script_commands(runner, game.engine());
    EXPECT_EQ(runner.run("tap go_location_screen\nexpect-screen LocationUI"), std::nullopt)
        << "the check waits for the switch";
    const auto failure = runner.run("expect-screen QuestionsUI");
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("found LocationUI in view"), std::string::npos) << *failure;
}

}  // namespace
