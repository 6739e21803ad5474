#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace tt {

// The sound device through SDL_mixer: the effects of `folder`/effects are held decoded and
// mixed over the music of `folder`/music, which plays quieter so that every effect stays clear.
class MixerOutput : public AudioOutput {
public:
    // SDL's audio subsystem, which picks the driver; on the main thread, as SDL's subsystems
    // are started and stopped there. False with `why` when there is no driver.
    static bool start_subsystem(std::string* why);
    static void stop_subsystem();
    // Opens the device and loads every sound, on any thread once the subsystem has started;
    // nullptr with `why` when the device does not open.
    static std::unique_ptr<MixerOutput> open(const std::filesystem::path& folder, std::string* why);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void play_effect(std::string_view name) override;
    void play_music(std::string_view name) override;

private:
    MixerOutput() = default;
    void load(const std::filesystem::path& folder);

    std::map<std::string, Mix_Chunk*, std::less<>> effects_;
    std::map<std::string, _Mix_Music*, std::less<>> music_;
};

}  // namespace tt
