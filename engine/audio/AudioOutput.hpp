#pragma once

#include <string_view>

namespace tt {

// Where the game's sounds go: a sound device, or nothing at all. Sounds are named by their file
// in the content folder's sounds/ (without ".wav"); a name the output does not have is skipped.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Plays a short effect once, over whatever else plays.
    virtual void play_effect(std::string_view name) = 0;
    // Loops the named music from its start, replacing the one playing; an empty name stops it.
    virtual void play_music(std::string_view name) = 0;
};

}  // namespace tt
