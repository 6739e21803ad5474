/*
 * Checks what Audio passes to its output and what it keeps in its own record. A recording output
 * writes each call into the fixture's `calls`, and the tests compare that list with `played()` and
 * `music_playing()`. The two differ once there is no device: the record goes on while `calls`
 * stays empty.
 */
#include "engine/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Remembers what reached the device.
class RecordingOutput : public tt::AudioOutput {
public:
    explicit RecordingOutput(std::vector<std::string>& calls) : calls_(calls) {}
    void play_effect(std::string_view name) override {
        calls_.push_back("effect " + std::string(name));
    }
    void play_music(std::string_view name) override {
        calls_.push_back("music " + std::string(name));
    }

private:
    // Refers to the fixture's list, because Audio takes ownership of the output and the tests
    // still have to read the calls.
    std::vector<std::string>& calls_;
};

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        log.set_quiet(true);
        audio.set_output(std::make_unique<RecordingOutput>(calls));
    }

    tt::PlatformLog log;
    tt::Clock clock;
    // Built from the clock and the log, so it has to be declared after both.
    tt::Audio audio{clock, log};
    std::vector<std::string> calls;
};

TEST_F(AudioTest, EffectsReachTheDeviceAndTheRecordWithTheirFrame) {
    clock.begin_frame(1.0 / 60);
    audio.play("coin");
    clock.begin_frame(1.0 / 60);
    audio.play("button");
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].name, "coin");
    // One begin_frame lies between the two effects, so their frame numbers differ by exactly one.
    EXPECT_EQ(audio.played()[1].frame, audio.played()[0].frame + 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"effect coin", "effect button"}));
}

TEST_F(AudioTest, EffectsTurnedOffPlayNothing) {
    audio.set_effects_on(false);
    audio.play("coin");
    EXPECT_TRUE(audio.played().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(AudioTest, TheSameLoopPlaysOnAndMusicTurnedOnAgainResumesTheLoopAsked) {
    audio.play_music("menu");
    audio.play_music("menu");
    audio.set_music_on(false);
    EXPECT_EQ(audio.music_playing(), "");
    audio.play_music("questions");  // asked while off: nothing plays yet
    audio.set_music_on(true);
    EXPECT_EQ(audio.music_playing(), "questions");
    // The repeated "menu" makes no second call, turning music off sends an empty name, and
    // "questions" is sent only when music is turned on again.
    EXPECT_EQ(calls, (std::vector<std::string>{"music menu", "music ", "music questions"}));
}

TEST_F(AudioTest, WithoutADeviceTheRecordIsKeptAndTheLogSaysSoOnce) {
    std::vector<std::string> lines;
    log.add_receiver([&lines](const std::string& message, const std::string&, tt::LogType) {
        lines.push_back(message);
    });
    // Takes away the output that SetUp installed, which is why `calls` stays empty below.
    audio.stay_silent("no sound device");
    audio.play("coin");
    audio.play_music("menu");
    EXPECT_FALSE(audio.has_output());
    EXPECT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.music_playing(), "menu");
    // An effect and a loop were both asked for, yet the log holds one line.
    EXPECT_EQ(lines, (std::vector<std::string>{"audio: no sound device; the game plays silent"}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(AudioTest, TheRecordKeepsTheLatestEffectsOnly) {
    // Far more than the 256 entries allowed, so the oldest have to give way for the last effect to
    // be kept.
    for (int i = 0; i < 1000; ++i) {
        audio.play("tile_tap");
    }
    audio.play("coin");
    EXPECT_LE(audio.played().size(), 256u);
    EXPECT_EQ(audio.played().back().name, "coin");
}

}  // namespace
