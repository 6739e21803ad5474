#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, Square, Noise };

// One note: a wave gliding from `hz` to `hz_end`, rising over `attack` seconds, then dying away
// with the time constant `decay` (0: held), and faded out over the last few milliseconds.
struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds
    double hz = 440;
    double hz_end = 0;  // 0: no glide
    Wave wave = Wave::Sine;
    double gain = 0.5;
    double attack = 0.004;
    double decay = 0;
};

// A mono sound being drawn, in samples of -1..1. A looping sound wraps what runs past its end
// round to its start, so that the loop joins without a click.
class Track {
public:
    static constexpr int rate = 44100;

    Track(double seconds, bool loops);
    void add(const Note& note);
    // Scales the sound so that its loudest sample reaches `peak`.
    void normalise(double peak);
    bool write_wav(const std::filesystem::path& file) const;

private:
    std::vector<double> samples_;
    bool loops_;
    std::uint32_t noise_ = 22222;
};

// The frequency of a note given in semitones from A4 (440 Hz).
double pitch(int semitones_from_a4);

}  // namespace soundgen
