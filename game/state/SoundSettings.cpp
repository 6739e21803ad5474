#include "game/state/SoundSettings.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/store/Store.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

// Anything but a stored 0 counts as on, so that an odd value never silences the game for good.
bool SoundSettings::stored_on(std::string_view key) const {
    return GameSession::of(object()).store().get_int(key, 1) != 0;
}

void SoundSettings::apply() const {
    tt::Audio& audio = GameSession::of(object()).audio();
    audio.set_effects_on(sound_on());
    audio.set_music_on(music_on());
}

void SoundSettings::toggle(std::string_view key) {
    GameSession::of(object()).store().set_int(key, stored_on(key) ? 0 : 1);
    apply();
}

bool SoundSettings::sound_on() const {
    return stored_on(keys::sound);
}

bool SoundSettings::music_on() const {
    return stored_on(keys::music);
}

void SoundSettings::awake() {
    apply();
}

void SoundSettings::ToggleSound() {
    toggle(keys::sound);
}

void SoundSettings::ToggleMusic() {
    toggle(keys::music);
}

}  // namespace game
