/*
 * Checks that pictures are found by a path without its extension, Cyrillic letters and spaces
 * included, and that a second request gives the same picture. A file that is missing or cannot be
 * decoded gives null and one log line. Each test has its own temporary folder, and a receiver
 * collects the log's messages in `lines`.
 */
#include "engine/Resources.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/PlatformLog.hpp"
#include "tests/support/TempDir.hpp"

namespace {

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        log.set_quiet(true);
        log.add_receiver(
            [this](const std::string& m, const std::string&, tt::LogType) { lines.push_back(m); });
        std::filesystem::create_directories(dir.path() / "Photo" / u8"Мультсериалы ГОТОВАЯ");
    }
    void write_png(const std::filesystem::path& file) {
        // Unequal sides, so that width and height read the wrong way round would fail the test.
        auto picture = tt::Picture::solid(4, 3, 0x336699FF, "x");
        // A failed assertion here leaves only this helper; the test calling it runs on.
        ASSERT_EQ(IMG_SavePNG(picture->surface(), file.c_str()), 0);
    }
    testing_support::TempDir dir;
    tt::PlatformLog log;
    std::vector<std::string> lines;
};

TEST_F(ResourcesTest, FindsPicturesByCyrillicPathWithSpacesAndKeepsThem) {
    write_png(dir.path() / "Photo" / u8"Мультсериалы ГОТОВАЯ" / u8"Губка боб.png");
    tt::Resources resources(dir.path(), log);
    auto picture = resources.picture("Photo/Мультсериалы ГОТОВАЯ/Губка боб");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 4);
    EXPECT_EQ(picture->height(), 3);
    EXPECT_EQ(resources.picture("Photo/Мультсериалы ГОТОВАЯ/Губка боб"), picture) << "decoded once";
}

TEST_F(ResourcesTest, MissingOrBrokenFilesGiveNoPictureAndALogLine) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is looked up.
    std::ofstream(dir.path() / "Photo" / "broken.png") << "not a png at all";
    tt::Resources resources(dir.path(), log);
    EXPECT_EQ(resources.picture("Photo/Лого"), nullptr);
    EXPECT_EQ(resources.picture("Photo/broken"), nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Photo/Лого"), std::string::npos);
    EXPECT_NE(lines[1].find("cannot decode"), std::string::npos);
}

}  // namespace
