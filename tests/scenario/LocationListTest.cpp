// The location list: its labels and the entry rule of each location, played headless.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Animator.hpp"
#include "game/packs/AssetsDownload.hpp"
#include "game/play/CurrCells.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "game/progress/WinPopUp.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::GameHarness;

// Starts a headless game in English and brings it to the location list, so that a test body begins
// with LocationUI on show. Tests then write progress or pack keys into the store or the session,
// press an entry and read back the panels and the state. The order matters: the start writes "not"
// into the pack keys, so a "yes" has to be written after SetUp to count.
class LocationList : public testing::Test {
protected:
    void SetUp() override {
        game.start();
        game.tap("StartChangeLang_eng");
        game.tap("go_location_screen");
        game.wait_for_screen();
    }
    // After a press: the question screen is the panel in view once the transition is over.
    bool opened_questions() {
        game.wait_for_screen();
        // Both halves are needed: QuestionsUI on show does not by itself prove that the list has
        // gone.
        return game.visible("QuestionsUI") && !game.visible("LocationUI");
    }

    GameHarness game;
};

// One row of the entry rule. With plays and offers_download both false the player stays on the
// list. The restart popup needs no field, because the test derives it from completed == 1.
struct EntryCase {
    const char* name;
    int loc;
    int completed;         // its "locN_complited"
    const char* download;  // its "locN_download"; nullptr leaves what the start wrote ("not")
    bool plays;
    bool offers_download;
};

class LocationEntry : public LocationList, public testing::WithParamInterface<EntryCase> {};

// Sets up the stored state of one location, presses its entry and checks four outcomes: the
// download popup, the restart popup, the current location and the question screen. The two popups
// do not exclude each other: the row {3, 1, "not"} expects both.
TEST_P(LocationEntry, PlaysDownloadsOrStays) {
    const EntryCase& c = GetParam();
    const std::string n = std::to_string(c.loc);
    game.store().set_int("loc" + n + "_complited", c.completed);
    if (c.download != nullptr) {
        game.store().set_string("loc" + n + "_download", c.download);
    }
    // 7 is neither the first question nor a default, so an entry that reset the index to 0 would
    // fail the last check, and the board has to read this value to show CartoonNameEng[7].
    game.store().set_int(n + "Loc_quest", 7);
    // The press goes straight to the engine so that restart_popUp can be read before the next
    // frame clears it.
    game.engine().tap(game.object("Button_Loc" + n));
    EXPECT_EQ(testing_support::session().assets_download.restart_popUp, c.offers_download)
        << "the popup is asked to come up reset";
    game.frames(1);
    EXPECT_FALSE(testing_support::session().assets_download.restart_popUp)
        << "the popup takes the request in the next frame";

    EXPECT_EQ(game.visible("download_popup"), c.offers_download);
    EXPECT_EQ(game.visible("pop_up_restart"), c.completed == 1)
        << "the entry of a finished location offers its restart";
    if (c.offers_download) {
        EXPECT_EQ(testing_support::session().assets_download.curr_loc_num, c.loc)
            << "the popup works for this location";
    }
    // A refused entry leaves the current location at 1: pack_missing presses location 3 and still
    // expects 1, while pack_installed expects 3.
    EXPECT_EQ(testing_support::session().global_script.curr_loc, c.plays ? c.loc : 1);
    EXPECT_EQ(opened_questions(), c.plays);
    if (c.plays) {
        const game::FirstGameScreen& board =
            testing_support::live(testing_support::session().board);
        EXPECT_EQ(board.currCartoonsName, board.catalogue(c.loc)->CartoonNameEng[7])
            << "the board asks the stored question";
    }
    EXPECT_EQ(game.store().get_int(n + "Loc_quest"), 7)
        << "an entry never moves the question index";
}

// Locations 1 and 11 play with no download state written, so they depend on completion alone. For
// the others the pack state is tested too: "yes" plays unless the location is finished, and "not"
// offers the download even when it is finished.
INSTANTIATE_TEST_SUITE_P(
    Rules, LocationEntry,
    testing::Values(EntryCase{"first_location_open", 1, 0, nullptr, true, false},
                    EntryCase{"first_location_finished", 1, 1, nullptr, false, false},
                    EntryCase{"last_location_open", 11, 0, nullptr, true, false},
                    EntryCase{"last_location_finished", 11, 1, nullptr, false, false},
                    EntryCase{"pack_missing", 3, 0, "not", false, true},
                    EntryCase{"pack_installed", 3, 0, "yes", true, false},
                    EntryCase{"pack_installed_finished", 3, 1, "yes", false, false},
                    EntryCase{"finished_pack_missing_still_downloads", 3, 1, "not", false, true},
                    EntryCase{"pack_state_unknown", 5, 0, "", false, false},
                    EntryCase{"pack_not_yet_loaded_this_run", 4, 0, nullptr, false, true},
                    EntryCase{"location_ten_installed", 10, 0, "yes", true, false}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

// A "yes" from an earlier run must not survive a start. The loop covers 2 to 10, the locations
// that have a pack; the entry cases play 1 and 11 without one.
TEST_F(LocationList, EveryStartMarksThePacksAsNotDownloaded) {
    for (int loc = 2; loc <= 10; ++loc) {
        game.store().set_string("loc" + std::to_string(loc) + "_download", "yes");
    }
    game.restart();
    for (int loc = 2; loc <= 10; ++loc) {
        EXPECT_EQ(game.store().get_string("loc" + std::to_string(loc) + "_download"), "not")
            << "location " << loc;
    }
}

// An entry looks at its own location's keys: 6 is finished, 7 is not, and 7 opens.
TEST_F(LocationList, AFinishedLocationDoesNotStopTheNext) {
    game.store().set_int("loc6_complited", 1);
    game.store().set_string("loc6_download", "yes");
    // Without this the start's "not" would stand and the tap would offer a download instead of
    // playing.
    game.store().set_string("loc7_download", "yes");
    game.tap("Button_Loc7");
    EXPECT_EQ(testing_support::session().global_script.curr_loc, 7);
    EXPECT_TRUE(opened_questions());
}

TEST_F(LocationList, CountersReadOutOfFiftyForEveryLocation) {
    for (int loc = 1; loc <= 11; ++loc) {
        EXPECT_EQ(game.text("t_stars_" + std::to_string(loc)), "0/50") << "location " << loc;
    }
    // The counts go into the session, not the store, and the labels pick them up in the next
    // frame: 12 becomes "12/50".
    testing_support::session().global_script.stars_loc(10) = 12;
    testing_support::session().global_script.stars_loc(4) = 17;
    game.frames(1);
    EXPECT_EQ(game.text("t_stars_10"), "12/50") << "location 10 ends at 30 but counts over 50";
    EXPECT_EQ(game.text("t_stars_4"), "17/50");
    EXPECT_TRUE(game.visible("obj_stars_11"));
}

TEST_F(LocationList, PlayLabelsFollowTheLanguage) {
    // The language button is pressed from the menu, so each change goes back there first. The
    // fixture starts in English, so the first press gives Russian and the second English again.
    game.tap("LocationsButtons");
    game.wait_for_screen();
    game.tap("but_lang");  // to Russian
    game.tap("go_location_screen");
    game.wait_for_screen();
    for (int loc = 1; loc <= 11; ++loc) {
        EXPECT_EQ(game.text("t_play_" + std::to_string(loc)), "Играть") << "location " << loc;
    }
    game.tap("LocationsButtons");
    game.wait_for_screen();
    game.tap("but_lang");  // back to English
    game.tap("go_location_screen");
    game.wait_for_screen();
    for (int loc = 1; loc <= 11; ++loc) {
        EXPECT_EQ(game.text("t_play_" + std::to_string(loc)), "Play") << "location " << loc;
    }
}

// Leaving the question screen rebuilds its board, so the tiles are back in the pool next time;
// not while a solved question waits for OK.
struct LeaveCase {
    const char* name;
    // Copied into win_popap_active as it stands; no question is solved to get there.
    bool popup_open;
    bool rebuilt;
};

class LeaveQuestion : public LocationList, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveQuestion, RebuildsTheBoardUnlessThePopupIsOpen) {
    game.tap("Button_Loc1");
    game.wait_for_screen();
    ASSERT_TRUE(game.visible("QuestionsUI"));
    // This reference is taken before leaving and turns false once its cell is destroyed, which is
    // how the test tells a rebuilt board from a kept one.
    const tt::Ref<game::CurrCells> first_cell =
        testing_support::live(testing_support::session().board).CurrSymbols.at(0);
    testing_support::session().win_popup.win_popap_active = GetParam().popup_open;
    game.tap("BackQuestButton");
    // The rebuild is expected within one frame of the press, well before the screen transition
    // ends.
    game.frames(1);
    EXPECT_EQ(!first_cell, GetParam().rebuilt) << "a rebuilt board has new answer cells";
    game.wait_for_screen();
    EXPECT_TRUE(game.visible("LocationUI")) << "the lock is off, so the list opens either way";
    EXPECT_TRUE(
        game.component<tt::Animator>("Main Camera").get_bool("go_locations_from_questions"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveQuestion,
                         testing::Values(LeaveCase{"board_rebuilt", false, true},
                                         LeaveCase{"popup_open_keeps_board", true, false}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

// The counterpart of the leave cases: the same button with the lock on changes no panel.
TEST_F(LocationList, TheLockKeepsThePlayerOnTheQuestionScreen) {
    game.tap("Button_Loc1");
    game.wait_for_screen();
    // Set only after the question screen is open, so the lock acts on the way back and not on the
    // entry.
    testing_support::session().button_block.block = true;
    game.tap("BackQuestButton");
    game.wait_for_screen();
    EXPECT_TRUE(game.visible("QuestionsUI"));
    EXPECT_FALSE(game.visible("LocationUI"));
}

TEST_F(LocationList, DownloadPopupCloses) {
    game.store().set_string("loc4_download", "not");
    game.tap("Button_Loc4");
    ASSERT_TRUE(game.visible("download_popup"));
    game.tap("download_close");
    // The two waits bracket the one-second delay: still visible at 0.9 s, hidden at 1.1 s.
    game.wait(0.9);
    EXPECT_TRUE(game.visible("download_popup")) << "it is hidden a second after the close";
    game.wait(0.2);
    EXPECT_FALSE(game.visible("download_popup"));
}

}  // namespace
