// Under a notch every screen keeps its controls in the part of the display left free, and the
// letter pool stays where the tiles' home positions expect it.
#include <gtest/gtest.h>

#include <string>

#include "game/play/GameScreen.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

constexpr float notch = 110.0f;

struct Screen {
    tt::RectF back_button;  // the screen's top-left control
    tt::RectF photo_frame;
    tt::Vec3 first_tile;
};

// Walks menu -> list -> question screen and measures what sits at the top of each.
Screen walk(GameHarness& game, tt::RectF* menu_language, tt::RectF* list_back) {
    game.start();
    game.tap("StartChangeLang_eng");
    *menu_language = game.object("but_lang").world_bounds();
    game.tap("go_location_screen");
    game.wait_for_screen();
    *list_back = game.object("LocationsButtons").world_bounds();
    game.tap("Button_Loc1");
    game.wait_for_screen();
    return {game.object("BackQuestButton").world_bounds(), game.object("PhotoFrame").world_bounds(),
            game.object("Tile_0").world_position()};
}

TEST(Notch, ControlsMoveBelowItWhileThePoolStays) {
    GameHarness plain;
    tt::RectF plain_language, plain_list_back;
    const Screen without = walk(plain, &plain_language, &plain_list_back);

    HarnessOptions options;
    options.safe_area = tt::RectF{0, notch, 1080, 1920 - notch - notch / 2};
    GameHarness notched(options);
    tt::RectF language, list_back;
    const Screen with = walk(notched, &language, &list_back);

    EXPECT_GE(language.y, notch) << "menu";
    EXPECT_GE(list_back.y, notch) << "location list";
    EXPECT_GE(with.back_button.y, notch) << "question screen";
    EXPECT_LT(without.back_button.y, notch) << "without a notch the bar sits higher";

    EXPECT_GT(with.photo_frame.y, without.photo_frame.y) << "the picture makes room";
    EXPECT_NEAR(with.photo_frame.y + with.photo_frame.h,
                without.photo_frame.y + without.photo_frame.h, 0.5f)
        << "the answer rows below the picture keep their place";
    EXPECT_EQ(with.first_tile, without.first_tile) << "the letter pool does not move";
}

TEST(Notch, QuickPlayKeepsItsBackTitleAndPlayAgainInsideTheSafeAreaAndOffThePicture) {
    HarnessOptions options;
    const tt::RectF safe{0, notch, 1080, 1920 - notch - notch / 2};
    options.safe_area = safe;
    GameHarness game(options);
    game.start();
    game.tap("StartChangeLang_rus");
    game.tap("StartGame");
    game.component<game::GameScreen>("GameScreen").currCartoons.clear();  // the round is over
    game.frames(1);
    ASSERT_TRUE(game.visible("quick_play_again"));
    for (const char* name : {"GameScreenBack", "quick_play_title", "quick_play_again"}) {
        const tt::RectF bounds = game.object(name).world_bounds();
        EXPECT_GE(bounds.y, safe.y) << name;
        EXPECT_LE(bounds.y + bounds.h, safe.y + safe.h) << name;
    }
    const tt::RectF title = game.object("quick_play_title").world_bounds();
    const tt::RectF back = game.object("GameScreenBack").world_bounds();
    const tt::RectF photo = game.object("GameScreenPhotoFrame").world_bounds();
    EXPECT_GE(photo.y, title.y + title.h) << "the picture starts under the title";
    EXPECT_GE(photo.y, back.y + back.h - 1.0f) << "and under the back control";
}

// A deep notch takes 300 pixels at the top and 150 at the bottom: the pool no longer fits
// where it stands, so the rows, the pool and the popup rise and the picture gives up height.
TEST(Notch, UnderADeepNotchTheWholeQuestionScreenStaysInsideTheSafeArea) {
    HarnessOptions options;
    const tt::RectF safe{0, 300, 1080, 1920 - 300 - 150};
    options.safe_area = safe;
    GameHarness game(options);
    game.start();
    game.tap("StartChangeLang_eng");
    game.enter_location(1);
    for (const char* name :
         {"TopBar", "PhotoFrame", "GridAnim", "PoolPanel", "Tile_0", "Tile_31"}) {
        const tt::RectF bounds = game.object(name).world_bounds();
        EXPECT_GE(bounds.y, safe.y) << name;
        EXPECT_LE(bounds.y + bounds.h, safe.y + safe.h) << name;
    }
    const tt::RectF photo = game.object("PhotoFrame").world_bounds();
    const tt::RectF rows = game.object("GridAnim").world_bounds();
    EXPECT_LE(photo.y + photo.h, rows.y) << "the picture ends above the answer rows";

    const tt::Vec3 home = game.object("Tile_0").world_position();
    game.tap("Tile_0");
    game.wait(0.3);
    ASSERT_NE(game.object("Tile_0").world_position(), home) << "the tile went to a cell";
    game.tap("Tile_0");
    game.wait(0.3);
    EXPECT_EQ(game.object("Tile_0").world_position(), home) << "and back to its raised home";
}

}  // namespace
