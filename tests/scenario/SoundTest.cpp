// Which sound each event of play makes, read from the engine's record of played sounds, and the
// player's sound and music switches of the settings popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/Sounds.hpp"
#include "tests/scenario/RewardFixture.hpp"

namespace {

namespace sounds = game::sounds;

// Adds a reading position in the engine's sound record to the Reward fixture, so that a test can
// ask what one step of play sounded like.
class Sound : public reward::Reward {
protected:
    // The effects played since the last call.
    std::vector<std::string> heard() {
        const auto& played = game.engine().audio().played();
        std::vector<std::string> names;
        for (std::size_t i = seen_; i < played.size(); ++i) {
            names.push_back(played[i].name);
        }
        // Moving the position on is what makes each call report new sounds only. A call whose
        // result is dropped therefore discards what came before the step under test.
        seen_ = played.size();
        return names;
    }
    std::string music() { return game.engine().audio().music_playing(); }

    void open_settings() {
        game.tap("settings_button");
        game.wait(0.4);
    }

    std::size_t seen_ = 0;
};

using Names = std::vector<std::string>;

TEST_F(Sound, TilesClickGoingToTheirCellsAndComingHomeAndTheRowSoundsRightOrWrong) {
    open_question(1, 0);
    heard();
    AllSymbolsScript& s = pool_tile("S");
    tap(s);
    EXPECT_EQ(heard(), Names{std::string(sounds::tile_tap)});
    tap(s);
    EXPECT_EQ(heard(), Names{std::string(sounds::tile_home)});

    fill_row_with_any_tiles();
    const Names wrong = heard();
    ASSERT_FALSE(wrong.empty());
    EXPECT_EQ(wrong.back(), sounds::row_wrong) << "the full row is wrong";
    // Lets the wrong row finish before solving; the call after it drops any sounds of that time.
    game.wait(0.6);
    heard();
    solve();
    const Names right = heard();
    ASSERT_GE(right.size(), 2u);
    // Solving taps several tiles, so only the last two sounds are compared, and their order
    // matters: the click comes before the verdict on the row.
    EXPECT_EQ((Names{right.end() - 2, right.end()}),
              (Names{std::string(sounds::tile_tap), std::string(sounds::row_right)}))
        << "the last tile clicks, then the row sounds right";
}

TEST_F(Sound, CoinsRingAsTheyLandOnTheCounter) {
    open_question(1, 0);
    solve();
    ok();
    // Drops the sounds of solving and of the OK press, so that only those of the flying coins
    // remain to be checked.
    heard();
    game.wait(pay_arrives);
    const Names landed = heard();
    EXPECT_FALSE(landed.empty());
    // The number of rings is left open, but nothing other than the coin sound may be heard in this
    // time.
    for (const std::string& name : landed) {
        EXPECT_EQ(name, sounds::coin);
    }
}

TEST_F(Sound, AControlClicksAPopupOpensWithASoundAndTheGiftBoxHasItsOwn) {
    game.wait(1.0);
    heard();
    open_settings();
    EXPECT_EQ(heard(), (Names{std::string(sounds::button), std::string(sounds::popup)}));
    game.tap("settings_close");
    game.wait(0.4);
    heard();
    game.tap("GiveReward");
    EXPECT_EQ(heard(), (Names{std::string(sounds::button), std::string(sounds::gift_open)}));
}

TEST_F(Sound, TheMenuAndTheBoardsHaveTheirOwnLoops) {
    game.wait(0.5);
    EXPECT_EQ(music(), sounds::menu_music);
    game.enter_location(1);
    EXPECT_EQ(music(), sounds::question_music);
    game.tap("BackQuestButton");
    game.wait_for_screen();
    EXPECT_EQ(music(), sounds::menu_music) << "the location list plays the menu's loop";
}

TEST_F(Sound, TheSwitchesSilenceEffectsAndMusicAndAreKeptForTheNextStart) {
    game.wait(1.0);
    // The default of -1 tells a setting that was never stored from one stored as 0, which means
    // off.
    EXPECT_EQ(game.store().get_int("sound", -1), -1) << "on by default, nothing stored";
    open_settings();
    game.tap("sound_toggle");
    game.tap("music_toggle");
    EXPECT_EQ(game.store().get_int("sound"), 0);
    EXPECT_EQ(game.store().get_int("music"), 0);
    EXPECT_EQ(music(), "");
    // Drops whatever was heard up to the switching off, so the empty list below speaks only of the
    // presses made afterwards.
    heard();
    game.tap("settings_close");
    game.wait(0.4);  // the closing popup covers the menu until it has faded
    game.tap("GiveReward");
    EXPECT_TRUE(heard().empty());

    game.restart();
    // The record is read from its beginning after the restart; with the old position kept, heard
    // would skip that many of its first entries.
    seen_ = 0;
    game.wait(1.0);
    EXPECT_EQ(music(), "");
    EXPECT_FALSE(game.engine().audio().effects_on());
    open_settings();
    game.tap("sound_toggle");
    game.tap("music_toggle");
    EXPECT_EQ(game.store().get_int("sound"), 1);
    EXPECT_EQ(game.store().get_int("music"), 1);
    EXPECT_EQ(music(), sounds::menu_music);
    // Effects came back with the press on sound_toggle, so the press on music_toggle after it must
    // be heard as the last sound.
    EXPECT_EQ(heard().back(), sounds::button) << "the next press clicks again";
}

}  // namespace
