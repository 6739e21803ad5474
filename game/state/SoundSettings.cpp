#include "game/state/SoundSettings.hpp"

#include "engine/Engine.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {
// Anything but a stored 0 counts as on, so that an odd value never silences the game for good.
bool stored_on(std::string_view key) {
    return tt::Engine::current().store().get_int(key, 1) != 0;
}

void apply() {
    tt::Audio& audio = tt::Engine::current().audio();
    audio.set_effects_on(SoundSettings::sound_on());
    audio.set_music_on(SoundSettings::music_on());
}

void toggle(std::string_view key) {
    tt::Engine::current().store().set_int(key, stored_on(key) ? 0 : 1);
    apply();
}
}  // namespace

bool SoundSettings::sound_on() {
    return stored_on(keys::sound);
}

bool SoundSettings::music_on() {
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
