/*
 * Exercises the picture cache: finding files under a content folder, registering sources by name,
 * decoding ahead on a worker thread, dropping old pictures to stay within a byte bound and
 * shrinking pictures to the box they are shown in. Names reach a source through add() or a file by
 * path; prefetch() hands the work to the worker, update() is called on the test's thread while
 * waiting, and picture() returns the result or null. Failures are judged by the log lines the
 * fixture collects, and repeated work by counting calls to the sources.
 */
#include "engine/pictures/Resources.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/core/PlatformLog.hpp"
#include "tests/support/TempDir.hpp"

namespace {

// Each test makes its own Resources as a local, so it is destroyed before the folder, the log and
// the collected lines it depends on.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        log.set_quiet(true);
        // The receiver captures the fixture and keeps the message text alone, so a test can count
        // the lines and search them.
        log.add_receiver(
            [this](const std::string& m, const std::string&, tt::LogType) { lines.push_back(m); });
        std::filesystem::create_directories(dir.path() / "Photo" / u8"Мультсериалы ГОТОВАЯ");
    }
    void write_png(const std::filesystem::path& file) {
        auto picture = tt::Picture::solid(4, 3, 0x336699FF, "x");
        ASSERT_EQ(IMG_SavePNG(picture->surface(), file.c_str()), 0);
    }
    // A registered picture of 10 x 10 pixels (800 bytes: its pixels and its texture) that
    // counts how often it is made.
    tt::PictureSource counted(std::shared_ptr<std::atomic<int>> calls) {
        // The counter is atomic because the source may run on the worker, and shared because the
        // source keeps its own copy of the pointer.
        return [calls](const std::string& name, std::string*) {
            ++*calls;
            return tt::Picture::solid(10, 10, 0xFF0000FF, name);
        };
    }
    // Runs update() until the worker has nothing pending for `resources`, or a generous time.
    static void settle(tt::Resources& resources, std::size_t decoded) {
        // At most 2000 waits of 5 ms, about ten seconds. Running out of time is no failure here,
        // so the caller checks decoded_count() itself where it matters.
        for (int i = 0; i < 2000 && resources.decoded_count() < decoded; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            resources.update();
        }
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

TEST_F(ResourcesTest, MissingOrBrokenFilesGiveNoPictureAndOneLogLineEach) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything tries to decode it.
    std::ofstream(dir.path() / "Photo" / "broken.png") << "not a png at all";
    tt::Resources resources(dir.path(), log);
    EXPECT_EQ(resources.picture("Photo/Лого"), nullptr);
    EXPECT_EQ(resources.picture("Photo/broken"), nullptr);
    // Neither a prefetch nor a second request for a name that already failed may log again: the
    // two lines below are one for each name.
    resources.prefetch("Photo/Лого");
    EXPECT_EQ(resources.picture("Photo/Лого"), nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Photo/Лого"), std::string::npos);
    EXPECT_NE(lines[1].find("cannot decode"), std::string::npos);
}

TEST_F(ResourcesTest, PrefetchDecodesOnTheWorkerSoThePictureIsReadyWhenAsked) {
    tt::Resources resources(dir.path(), log);
    auto calls = std::make_shared<std::atomic<int>>(0);
    const std::thread::id main_thread = std::this_thread::get_id();
    auto decoded_on = std::make_shared<std::thread::id>();
    resources.add("pack:4/Aladdin", [calls, decoded_on](const std::string& name, std::string*) {
        ++*calls;
        *decoded_on = std::this_thread::get_id();
        return tt::Picture::solid(10, 10, 0xFF0000FF, name);
    });
    resources.prefetch("pack:4/Aladdin");
    settle(resources, 1);
    ASSERT_EQ(resources.decoded_count(), 1u);
    // The source noted the thread it ran on; had picture() done the decoding, that would be the
    // main thread.
    EXPECT_NE(*decoded_on, main_thread);
    auto picture = resources.picture("pack:4/Aladdin");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name(), "pack:4/Aladdin");
    EXPECT_EQ(*calls, 1) << "the prefetched picture is not decoded again";
}

TEST_F(ResourcesTest, AskingBeforeThePrefetchLandsGivesThePictureOnce) {
    tt::Resources resources(dir.path(), log);
    auto calls = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 20; ++i) {
        const std::string name = "pack:2/" + std::to_string(i);
        resources.add(name, counted(calls));
        resources.prefetch(name);
        // The request may come before, during or after the worker's decode. Whichever side gets
        // there first, each source must run once, which makes 20 calls in all.
        EXPECT_NE(resources.picture(name), nullptr) << name;
    }
    EXPECT_EQ(*calls, 20);
}

TEST_F(ResourcesTest, KeepsHeldPicturesAndALookAheadWithinTheByteBound) {
    // At 800 bytes a picture, two take 1600 and fit in the 2000, while a third would make 2400.
    tt::Resources resources(dir.path(), log, {.max_bytes = 2000, .look_ahead = 2});
    auto calls = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 6; ++i) {
        resources.add("p" + std::to_string(i), counted(calls));
    }
    const tt::PictureRef held = resources.picture("p0");
    for (int i = 1; i < 6; ++i) {
        // The returned reference is dropped at once, so p1 to p5 are held by nobody but the cache
        // and may be evicted, unlike p0.
        resources.picture("p" + std::to_string(i));
    }
    // p0 is held; of the unheld, p4 and p5 are the newest, but three make 2400 bytes > 2000.
    EXPECT_EQ(resources.decoded_count(), 2u);
    EXPECT_LE(resources.decoded_bytes(), 2000u);
    EXPECT_EQ(resources.picture("p0"), held) << "a held picture is never dropped";
    EXPECT_EQ(*calls, 6);
    resources.picture("p5");
    EXPECT_EQ(*calls, 6) << "the newest is still decoded";
    resources.picture("p1");
    EXPECT_EQ(*calls, 7) << "an old one was dropped and is decoded again";
}

// A picture far larger than its box on the output comes out shrunk to it, whether it was
// decoded on the worker or when asked; a smaller one stays as it is.
TEST_F(ResourcesTest, ShrinksAPictureToTheBoxItIsShownInOnTheOutput) {
    tt::Resources resources(dir.path(), log);
    resources.show_within({800, 600});
    // The box on the output is 800 x 600 halved, 400 x 300. The 4096 square is bound by the height
    // and becomes 300 x 300, 2000 x 1000 is bound by the width and becomes 400 x 200, and 320 x
    // 240 already fits.
    resources.set_output_scale(0.5f);
    const auto sized = [](int w, int h) {
        return [w, h](const std::string& name, std::string*) {
            return tt::Picture::solid(w, h, 0x336699FF, name);
        };
    };
    resources.add("pack:2/huge", sized(4096, 4096));
    resources.add("pack:2/wide", sized(2000, 1000));
    resources.add("pack:2/small", sized(320, 240));
    resources.prefetch("pack:2/huge");
    settle(resources, 1);
    struct Case {
        const char* name;
        int width;
        int height;
    };
    for (const Case& c : {Case{"pack:2/huge", 300, 300}, Case{"pack:2/wide", 400, 200},
                          Case{"pack:2/small", 320, 240}}) {
        const tt::PictureRef picture = resources.picture(c.name);
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_EQ(picture->width(), c.width) << c.name;
        EXPECT_EQ(picture->height(), c.height) << c.name;
    }
    // Four bytes a pixel, counted twice for the pixels and the texture: 246,800 pixels make
    // 1,974,400 bytes. The sizes counted are the shrunk ones.
    EXPECT_EQ(resources.decoded_bytes(), (300u * 300 + 400 * 200 + 320 * 240) * 4 * 2);

    // A window made larger shows them larger: they are decoded again for the new box.
    resources.set_output_scale(1.0f);
    // The box is now the full 800 x 600, so the height allows 600. The cached 300 x 300 picture
    // cannot supply that, so the source has to run again.
    EXPECT_EQ(resources.picture("pack:2/huge")->width(), 600);
}

TEST_F(ResourcesTest, RegisteringANameAgainReplacesItsPicture) {
    tt::Resources resources(dir.path(), log);
    resources.add("pack:3/0", [](const std::string& name, std::string* why) {
        *why = "not a picture: " + name;
        return std::shared_ptr<tt::Picture>();
    });
    EXPECT_EQ(resources.picture("pack:3/0"), nullptr);
    // This source is replaced before anyone asks for the name, so it adds no log line. The later
    // add() must also clear the failure remembered from the first source, or the name would stay
    // without a picture.
    resources.add("pack:3/0", tt::picture_bytes(nullptr));
    resources.add("pack:3/0", [](const std::string& name, std::string*) {
        return tt::Picture::solid(2, 2, 0, name);
    });
    ASSERT_NE(resources.picture("pack:3/0"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a picture: pack:3/0"), std::string::npos);
}

TEST_F(ResourcesTest, DecodesPngBytesHeldInMemory) {
    const auto file = dir.path() / "x.png";
    write_png(file);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are shared with the source, which may read them on the worker after this call.
    auto bytes = std::make_shared<std::vector<std::byte>>(chars.size());
    std::memcpy(bytes->data(), chars.data(), chars.size());
    tt::Resources resources(dir.path(), log);
    resources.add("pack:5/x", tt::picture_bytes(bytes));
    // Eight zero bytes are no picture format, so decoding fails with a line that carries the
    // registered name.
    resources.add("pack:5/junk", tt::picture_bytes(std::make_shared<std::vector<std::byte>>(8)));
    resources.prefetch("pack:5/x");
    auto picture = resources.picture("pack:5/x");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 4);
    EXPECT_EQ(resources.picture("pack:5/junk"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot decode pack:5/junk"), std::string::npos);
}

}  // namespace
