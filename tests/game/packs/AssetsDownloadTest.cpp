/*
 * Checks how the pictures of a downloaded pack are handed out to the questions of a location. The
 * tests build a zip in memory, put it in place as the location's bundle and run InstPhotosLoc, so
 * no download takes place. They then read the result from the catalogue on the board, comparing
 * paths with the order tables in install_order. Short, empty and overlong packs are covered, as is
 * a location number outside the range.
 */
#include "game/packs/AssetsDownload.hpp"

#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "game/packs/InstallOrder.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/ZipBuilder.hpp"

namespace {

using game::AssetsDownload;
using testing_support::GameHarness;

constexpr const char* end_picture = "Photo/Лого";

// Pads to two digits, so that names sort in the order of their positions: 2 gives 02.png, which
// comes before 10.png.
std::string entry_name(int position) {
    return (position < 10 ? "0" : "") + std::to_string(position) + ".png";
}

// A pack of `count` small pictures named 00.png, 01.png ...
std::shared_ptr<const tt::AssetPack> pack_of(int count) {
    testing_support::ZipBuilder zip;
    const std::string picture = testing_support::png_file(4, 3);
    for (int position = 0; position < count; ++position) {
        zip.add(entry_name(position), picture);
    }
    std::string why;
    auto pack = tt::AssetPack::open(testing_support::as_bytes(zip.build()), &why);
    // An ASSERT can't be used here, as it returns without a value; a failed open is reported and
    // the null pack still goes to the caller.
    EXPECT_NE(pack, nullptr) << why;
    return pack;
}

class PackInstall : public testing::Test {
protected:
    PackInstall() { game.start(); }

    AssetsDownload& download() { return game.component<AssetsDownload>("AssetsDownload"); }
    game::LocationCatalogue& catalogue(int location) {
        return *testing_support::live(testing_support::session().board).catalogue(location);
    }
    // The bundle must be set before InstPhotosLoc, which takes its pictures from it.
    void install(int location, int pictures) {
        download().pack(location).bundle = pack_of(pictures);
        download().InstPhotosLoc(location);
    }
    std::string installed(int location, int position) {
        return AssetsDownload::picture_name(location, entry_name(position));
    }

    GameHarness game;
};

TEST_F(PackInstall, PositionsGoToTheQuestionsOfTheLocationsTable) {
    install(2, 50);
    EXPECT_EQ(catalogue(2).photo_path(15), installed(2, 0)) << "the first picture is question 15's";
    EXPECT_EQ(catalogue(2).photo_path(39), installed(2, 49)) << "the last is question 39's";
    EXPECT_EQ(catalogue(2).photo_path(50), end_picture);
    for (int i = 0; i < 50; ++i) {
        EXPECT_NE(catalogue(2).picture(i), nullptr) << "question " << i << " shows its picture";
    }
}

TEST_F(PackInstall, LocationTenUsesThirtyPicturesAndItsEndSlotIsThirty) {
    // One picture more than the location has questions: slot 30 must still get the end picture,
    // not the pack's 31st entry.
    install(10, 31);
    for (std::size_t k = 0; k < game::install_order::P10.size(); ++k) {
        EXPECT_EQ(catalogue(10).photo_path(game::install_order::P10[k]),
                  installed(10, static_cast<int>(k)));
    }
    EXPECT_EQ(catalogue(10).photo_path(30), end_picture);
    EXPECT_EQ(catalogue(10).photo_path(31), "") << "there is no slot 31";
}

TEST_F(PackInstall, InLocationFiveTheLaterOfPositionsEightAndNineWinsQuestionSeven) {
    // The table of location 5 names question 7 twice, so 51 entries serve 50 questions and the
    // second write replaces the first.
    install(5, 51);
    EXPECT_EQ(catalogue(5).photo_path(7), installed(5, 9));
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(catalogue(5).photo_path(i).empty()) << "question " << i << " has a picture";
    }
}

TEST_F(PackInstall, AShortPackLeavesTheRestEmpty) {
    install(3, 2);
    EXPECT_EQ(catalogue(3).photo_path(game::install_order::P3[1]), installed(3, 1));
    EXPECT_EQ(catalogue(3).photo_path(game::install_order::P3[2]), "");
}

class EmptyPack : public PackInstall, public testing::WithParamInterface<int> {};

TEST_P(EmptyPack, WritesTheEndSlotForEveryLocationButTwo) {
    const int location = GetParam();
    install(location, 0);
    const int end = catalogue(location).end_slot();
    // With no pictures, location 2 leaves its end slot empty, though a full pack of 50 does fill
    // it.
    EXPECT_EQ(catalogue(location).photo_path(end), location == 2 ? "" : end_picture);
    for (int i = 0; i < end; ++i) {
        EXPECT_EQ(catalogue(location).photo_path(i), "");
    }
}

// Range leaves out its upper bound, so this runs locations 2 to 10.
INSTANTIATE_TEST_SUITE_P(Locations, EmptyPack, testing::Range(2, 11), [](const auto& param_info) {
    return "location_" + std::to_string(param_info.param);
});

TEST_F(PackInstall, DownloadingOutsideTwoToTenDoesNothing) {
    game.tap("StartChangeLang_eng");
    // 11 is the first number past the range; an untouched button and no request on any pack show
    // that nothing was started.
    testing_support::session().assets_download.curr_loc_num = 11;
    download().Start_Download();
    EXPECT_TRUE(download().but_download->interactable);
    for (int location = 2; location <= 10; ++location) {
        EXPECT_EQ(download().pack(location).request, nullptr);
    }
}

}  // namespace
