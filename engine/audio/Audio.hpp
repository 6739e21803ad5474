#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/DeviceOpening.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/PlatformLog.hpp"

namespace tt {

// The game's sound: short effects and one music loop at a time, each switched on and off by the
// player. Without an output (headless, no sound device) everything is silent, but what would
// have played is still recorded, so that tests can check which sound an event makes.
class Audio {
public:
    struct Played {
        std::string name;
        std::uint64_t frame = 0;  // the frame it played in
    };

    Audio(const Clock& clock, PlatformLog& log) : clock_(clock), log_(log) {}

    // Starts opening the sound device with the sounds of `folder` in the background; without a
    // device the game plays silent and the log says so once. Until it has opened the game plays
    // silent, and the music asked for meanwhile starts as it opens.
    void open_device(const std::filesystem::path& folder);
    // Takes the device once it has opened (or says there is none); called every frame.
    void update();
    // Plays silent from now on, saying why once in the log.
    void stay_silent(std::string_view why);
    void set_output(std::unique_ptr<AudioOutput> output);
    bool has_output() const { return output_ != nullptr; }

    void play(std::string_view effect);
    // Loops the named music while music is on; the same name again lets it play on.
    void play_music(std::string_view loop);

    void set_effects_on(bool on) { effects_on_ = on; }
    void set_music_on(bool on);
    bool effects_on() const { return effects_on_; }
    bool music_on() const { return music_on_; }

    // The effects played lately, oldest first (the last few hundred), and the music looping now
    // (empty when none is, music being off included).
    const std::deque<Played>& played() const { return played_; }
    const std::string& music_playing() const { return music_playing_; }

private:
    void apply_music();

    const Clock& clock_;
    PlatformLog& log_;
    // Before the output, so that the device closes before the subsystem under it stops.
    std::unique_ptr<DeviceOpening> opening_;
    std::unique_ptr<AudioOutput> output_;
    std::deque<Played> played_;
    std::string music_wanted_;
    std::string music_playing_;
    bool effects_on_ = true;
    bool music_on_ = true;
};

}  // namespace tt
