#pragma once

#include <string_view>

#include "engine/core/Object.hpp"

namespace game {

// The player's sound settings: effects and music, each on (1) or off (0) under the keys
// "sound" and "music", on until the player turns them off. They reach the engine's audio from
// the first frame and at every toggle.
class SoundSettings : public tt::ComponentOf<SoundSettings> {
public:
    void awake() override;
    void ToggleSound();
    void ToggleMusic();

    bool sound_on() const;
    bool music_on() const;

private:
    bool stored_on(std::string_view key) const;
    void apply() const;
    void toggle(std::string_view key);
};

}  // namespace game
