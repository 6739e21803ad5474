/*
 * Feeds whole archives to the reader that ArrivingPack supplies and checks what is left
 * afterwards. The reader takes the downloaded body by reference, turns it into a pack or a reason,
 * and empties the body in both cases. The pack's entries stay in memory unless a folder is given,
 * in which case they go to a file there.
 */
#include "engine/packs/ArrivingPack.hpp"

#include <gtest/gtest.h>

#include "tests/support/TempDir.hpp"
#include "tests/support/ZipBuilder.hpp"

namespace {

using testing_support::ZipBuilder;

TEST(ArrivingPack, ReadsTheArchiveAndLetsItGo) {
    std::string body = ZipBuilder()
                           .add("01-37.png", testing_support::png_file(4, 3))
                           .add("00-15.png", testing_support::png_file(8, 6))
                           .build();
    const std::size_t archive = body.size();
    const auto arriving = std::make_shared<tt::ArrivingPack>();
    tt::ArrivingPack::reader(arriving)(body);
    ASSERT_NE(arriving->pack(), nullptr) << arriving->why();
    EXPECT_EQ(arriving->pack()->names(), (std::vector<std::string>{"00-15.png", "01-37.png"}));
    EXPECT_TRUE(arriving->pack()->header("00-15.png").has_value()) << "checked on arrival";
    EXPECT_LT(arriving->pack()->bytes_held(), archive);
    // A default string may have a small built-in buffer, so its capacity is the measure of
    // "nothing held"; checking the size alone would miss memory that is still reserved.
    EXPECT_EQ(body.capacity(), std::string().capacity()) << "the archive is not held as well";
}

TEST(ArrivingPack, KeepsItsEntriesInANamelessFileOfTheFolderGiven) {
    testing_support::TempDir dir;
    std::string body = ZipBuilder()
                           .add("00-15.png", testing_support::png_file(8, 6))
                           .add("01-37.png", testing_support::png_file(4, 3))
                           .build();
    const auto arriving = std::make_shared<tt::ArrivingPack>();
    tt::ArrivingPack::reader(arriving, {}, dir.path() / "cache")(body);
    ASSERT_NE(arriving->pack(), nullptr) << arriving->why();
    EXPECT_EQ(arriving->pack()->bytes_held(), 0u) << "no entry is kept in memory";
    EXPECT_GT(arriving->pack()->bytes_spilled(), 0u);
    // The file is in use at this moment, yet the folder lists nothing. The check also needs the
    // folder to exist, since is_empty throws for a missing path.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "cache")) << "the file has no name";
    // The two widths differ, so reading one entry's bytes in place of the other's would show.
    for (const auto& [name, width] : {std::pair{"00-15.png", 8}, {"01-37.png", 4}}) {
        std::string why;
        const std::shared_ptr<tt::Picture> picture = arriving->pack()->picture(name)(name, &why);
        ASSERT_NE(picture, nullptr) << why;
        EXPECT_EQ(picture->width(), width) << name << " is read back from the file";
    }
}

TEST(ArrivingPack, AnAnswerThatIsNoPackSaysWhy) {
    std::string body = "<html>This file is not available</html>";
    const auto arriving = std::make_shared<tt::ArrivingPack>();
    tt::ArrivingPack::reader(arriving)(body);
    EXPECT_EQ(arriving->pack(), nullptr);
    EXPECT_NE(arriving->why().find("not a pack"), std::string::npos) << arriving->why();
    // A refused body is emptied too, so nothing after the reader can count on the answer's text;
    // only why() tells what went wrong.
    EXPECT_TRUE(body.empty());
}

}  // namespace
