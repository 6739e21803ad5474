#include "engine/packs/ArrivingPack.hpp"

#include <gtest/gtest.h>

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
    EXPECT_EQ(body.capacity(), std::string().capacity()) << "the archive is not held as well";
}

TEST(ArrivingPack, AnAnswerThatIsNoPackSaysWhy) {
    std::string body = "<html>This file is not available</html>";
    const auto arriving = std::make_shared<tt::ArrivingPack>();
    tt::ArrivingPack::reader(arriving)(body);
    EXPECT_EQ(arriving->pack(), nullptr);
    EXPECT_NE(arriving->why().find("not a pack"), std::string::npos) << arriving->why();
    EXPECT_TRUE(body.empty());
}

}  // namespace
