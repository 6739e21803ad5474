/*
 * Checks Audio while its sound device is still opening: music asked for early, a game closed
 * early, and a driver that does not exist. After open_device the tests call update until an output
 * appears or a log line arrives. SDL takes its driver from an environment variable, so that is set
 * before the device is opened.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace {

// SDL's silent "dummy" driver stands in for a sound card: it opens as one does, and the mixer
// plays into it.
class DeviceOpeningTest : public testing::Test {
protected:
    void SetUp() override {
        // The last argument replaces a value already set in the environment.
        ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
        log.set_quiet(true);
        log.add_receiver([this](const std::string& message, const std::string&, tt::LogType) {
            lines.push_back(message);
        });
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Frames until the device has opened or the game has said there is none.
    void update_until_settled(tt::Audio& audio) {
        // A limit, so that a device that never settles fails the test's own checks and does not
        // hang the run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Any log line ends the wait, so `lines` must be empty when it begins.
        while (!audio.has_output() && lines.empty() && std::chrono::steady_clock::now() < limit) {
            audio.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const std::filesystem::path sounds = std::filesystem::path(TT_TEST_CONTENT_DIR) / "sounds";
    tt::PlatformLog log;
    tt::Clock clock;
    std::vector<std::string> lines;
};

TEST_F(DeviceOpeningTest, MusicAskedWhileTheDeviceOpensPlaysOnceItHasOpened) {
    tt::Audio audio(clock, log);
    audio.open_device(sounds);
    // Asked before the first update, so the request has to be remembered until there is an output
    // to play it.
    audio.play_music("menu_music");
    update_until_settled(audio);
    ASSERT_TRUE(audio.has_output()) << (lines.empty() ? "the device did not open" : lines[0]);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the menu's music should reach the device";
}

TEST_F(DeviceOpeningTest, AGameClosedWhileTheDeviceOpensStopsTheSubsystem) {
    {
        tt::Audio audio(clock, log);
        // Audio is destroyed here with no update run, so its destructor has to deal with an
        // opening that may still be under way.
        audio.open_device(sounds);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    {
        // The same check after a finished opening, which also shows that the subsystem can start
        // again once stopped.
        tt::Audio audio(clock, log);
        audio.open_device(sounds);
        update_until_settled(audio);
        ASSERT_TRUE(audio.has_output());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(DeviceOpeningTest, WithoutADriverTheGamePlaysSilentAndSaysWhy) {
    // Replaces the "dummy" set by SetUp; TearDown removes either value.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "no-such-driver", 1), 0);
    tt::Audio audio(clock, log);
    audio.open_device(sounds);
    update_until_settled(audio);
    EXPECT_FALSE(audio.has_output());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the game plays silent"), std::string::npos) << lines[0];
}

}  // namespace
