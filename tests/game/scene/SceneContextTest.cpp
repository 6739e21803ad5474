#include "game/scene/SceneContext.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Actions, RunsTheBoundOperation) {
    game::Actions actions;
    int presses = 0;
    actions.add("LocationScript.Button_Loc1", [&presses] { ++presses; });
    actions.at("LocationScript.Button_Loc1")();
    EXPECT_EQ(presses, 1);
}

// A layout that binds an operation nobody added is our own mistake: the game stops at its first
// start and names the action, without an exception passing through the frame loop.
TEST(ActionsDeathTest, AnUnknownActionStopsTheStartNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    game::Actions actions;
    EXPECT_DEATH(actions.at("LocationScript.Button_Loc12"),
                 "unknown action LocationScript.Button_Loc12");
}

}  // namespace
