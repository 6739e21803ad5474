/*
 * Plays the game's sounds through SDL_mixer. open() sets up the device and then fills two maps
 * from sound name to loaded sound, which the play methods only look up, so playing reads no
 * folder. The object owns the open device and every loaded sound, and its destructor gives them
 * back.
 */
#include "engine/audio/MixerOutput.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <system_error>

namespace tt {

namespace {
constexpr int sample_rate = 44100;
constexpr int channels = 2;
constexpr int buffer_samples = 1024;  // about 23 ms: a tap is heard with the frame it lands in
constexpr int effect_channels = 16;   // effects heard at once (a row of coins landing)
constexpr int music_volume = MIX_MAX_VOLUME / 4;

std::string sound_name(const std::filesystem::path& file) {
    return file.stem().string();
}

bool is_wav(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return entry.is_regular_file(error) && entry.path().extension() == ".wav";
}
}  // namespace

bool MixerOutput::start_subsystem(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *why = std::string("no sound device (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

void MixerOutput::stop_subsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerOutput> MixerOutput::open(const std::filesystem::path& folder,
                                               std::string* why) {
    if (Mix_OpenAudio(sample_rate, MIX_DEFAULT_FORMAT, channels, buffer_samples) != 0) {
        *why = std::string("the sound device does not open (") + Mix_GetError() + ")";
        return nullptr;
    }
    Mix_AllocateChannels(effect_channels);
    Mix_VolumeMusic(music_volume);
    // The constructor is private, so make_unique cannot reach it. From here on the object owns the
    // device, and its destructor closes it.
    std::unique_ptr<MixerOutput> output(new MixerOutput());
    output->load(folder);
    return output;
}

void MixerOutput::load(const std::filesystem::path& folder) {
    // With the error code a missing folder gives an empty range instead of an exception, and a
    // file that does not load is left out: the game then plays without those sounds.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "effects", error)) {
        if (is_wav(entry)) {
            if (Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str())) {
                effects_.emplace(sound_name(entry.path()), chunk);
            }
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder / "music", error)) {
        if (is_wav(entry)) {
            if (Mix_Music* music = Mix_LoadMUS(entry.path().string().c_str())) {
                music_.emplace(sound_name(entry.path()), music);
            }
        }
    }
}

MixerOutput::~MixerOutput() {
    // Playback halts before the sounds are freed, as the mixer may still be reading them, and the
    // device closes only after they are gone.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, music] : music_) {
        Mix_FreeMusic(music);
    }
    for (auto& [name, chunk] : effects_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
}

void MixerOutput::play_effect(std::string_view name) {
    if (auto found = effects_.find(name); found != effects_.end()) {
        // Channel -1 takes any free one; when all 16 are busy the effect is dropped and the others
        // play on.
        Mix_PlayChannel(-1, found->second, 0);
    }
}

void MixerOutput::play_music(std::string_view name) {
    auto found = music_.find(name);
    // An empty name is never a key, so the request to stop lands here; a name that was not loaded
    // stops the music too.
    if (found == music_.end()) {
        Mix_HaltMusic();
        return;
    }
    Mix_PlayMusic(found->second, -1);
}

}  // namespace tt
