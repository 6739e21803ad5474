/*
 * Keeps the sounds the game asks for apart from the device that plays them. update() polls the
 * opening device and passes the finished output to set_output, while play and play_music note
 * their requests with or without one. A new loop, the music switch and a new output all meet in
 * apply_music, which calls the output only when the loop changes.
 */
#include "engine/audio/Audio.hpp"

namespace tt {

namespace {
constexpr std::size_t kept_records = 256;
}  // namespace

void Audio::open_device(const std::filesystem::path& folder) {
    opening_ = std::make_unique<DeviceOpening>(folder);
}

void Audio::update() {
    if (!opening_ || !opening_->ready()) {
        return;
    }
    std::string why;
    auto output = opening_->take(&why);
    if (!output) {
        stay_silent(why);
        return;
    }
    set_output(std::move(output));
}

void Audio::stay_silent(std::string_view why) {
    output_.reset();
    log_.info("audio: " + std::string(why) + "; the game plays silent");
}

void Audio::set_output(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
    // Forgetting the loop makes apply_music see a change, so the wanted music starts on the new
    // output although it was already noted as playing.
    music_playing_.clear();
    apply_music();
}

void Audio::play(std::string_view effect) {
    if (!effects_on_) {
        return;
    }
    if (played_.size() == kept_records) {
        played_.pop_front();
    }
    played_.push_back({std::string(effect), clock_.frame()});
    if (output_) {
        output_->play_effect(effect);
    }
}

void Audio::play_music(std::string_view loop) {
    music_wanted_ = std::string(loop);
    apply_music();
}

void Audio::set_music_on(bool on) {
    music_on_ = on;
    apply_music();
}

void Audio::apply_music() {
    const std::string next = music_on_ ? music_wanted_ : std::string();
    if (next == music_playing_) {
        return;
    }
    music_playing_ = next;
    if (output_) {
        output_->play_music(music_playing_);
    }
}

}  // namespace tt
